/*
 * tolvcalc: the computing engine of Tolvane-2.
 *
 * One analysis per process, held by the library.  Every function takes all of
 * its arguments by address and returns nothing; results come back through the
 * arguments.  Flags go in as any non-zero value for true and come back as 1 or
 * 0.  File names are fixed fields of TOLV_NAME_LEN single-byte characters,
 * padded with blanks, with no length passed.  The engine copies what it keeps
 * and holds no address of the caller's memory after a call returns.
 *
 * Parameter slots: row k = 1..6 of working data set j = 1..50 lies in slot
 * (k - 1) * 50 + j, general parameter g = 1..6 in slot 300 + g (slots counted
 * from 1; a C array index is one less).  Parameter vectors carry three planes
 * of 400 slots each: values, lower confidence limits, upper confidence limits.
 *
 * Not re-entrant: call from one thread, one function at a time.
 */
#ifndef TOLVCALC_H
#define TOLVCALC_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TOLV_EXPORT __attribute__((visibility("default")))

enum {
  TOLV_NAME_LEN = 127,        /* characters in a file-name field */
  TOLV_MAX_POINTS = 102400,   /* point records; the last one is the engine's scratch */
  TOLV_POINT_LIMIT = 102399,  /* points a table can hold */
  TOLV_MAX_DS = 50,           /* data sets in an analysis */
  TOLV_SET_TABLE = 99,        /* entries of every per-data-set table */
  TOLV_SLOTS = 400,           /* parameter slots per plane */
  TOLV_SLOTS_USED = 306,      /* 6 rows x 50 data sets + 6 general parameters */
  TOLV_PLOT_LIST = 51         /* plot list: count, then at most 50 items */
};

/* One data point.  Weight 1.0 when read; zero or less means left out. */
typedef struct DataPoint {
  double Conc;      /* concentration Y */
  double Weight;    /* divisor of the point's residual */
  double Deviation; /* weighted residual, written by the fit */
  double Xi;        /* XI = r^2 / 2 */
} DataPoint;

/* Start-up */
TOLV_EXPORT void init_iount(void);
TOLV_EXPORT void init_namwr(char name[TOLV_NAME_LEN]);
TOLV_EXPORT void init_lbhandle(int32_t* hwnd, int32_t* lines);
TOLV_EXPORT void init_model(int32_t* maxds, int32_t* maxp, int32_t* npds, int32_t* ngen);

/* Analysis start, parameters and common constants */
TOLV_EXPORT void parvex4_5(void);
TOLV_EXPORT void select_k(int32_t flags[4]);
TOLV_EXPORT void set_params(double pv[3 * TOLV_SLOTS], int32_t vary[TOLV_SLOTS], int32_t samek[4]);
TOLV_EXPORT void get_params(double pv[3 * TOLV_SLOTS], int32_t vary[TOLV_SLOTS], int32_t samek[4]);

/* Data reading, hand-over, factors and option flags */
TOLV_EXPORT void getdatar(DataPoint pt[TOLV_MAX_POINTS], int32_t ids[TOLV_MAX_POINTS],
                          int32_t* npts, int32_t* ds, char fname[TOLV_NAME_LEN]);
TOLV_EXPORT void setup_data(DataPoint pt[TOLV_MAX_POINTS], int32_t ids[TOLV_MAX_POINTS],
                            int32_t* npts, int32_t* nds, int32_t* origds);
TOLV_EXPORT void setnew_fname(int32_t* k, char name[TOLV_NAME_LEN]);
TOLV_EXPORT void check_init(void);
TOLV_EXPORT void check_data(void);
TOLV_EXPORT void get_scfactors(double sf[TOLV_SET_TABLE], double cf[TOLV_SET_TABLE]);
TOLV_EXPORT void put_scfactors(double sf[TOLV_SET_TABLE], double cf[TOLV_SET_TABLE]);
TOLV_EXPORT void set_lowhi(double lo[TOLV_SET_TABLE], double hi[TOLV_SET_TABLE]);
TOLV_EXPORT void get_lowhi(double lo[TOLV_SET_TABLE], double hi[TOLV_SET_TABLE]);
TOLV_EXPORT void set_istat(int32_t* i);
TOLV_EXPORT void set_isrms(int32_t* f);
TOLV_EXPORT void set_fflag(int32_t* f);

/* The fit */
TOLV_EXPORT void setfit(double* prob, double* dvar, int32_t* idum, int32_t* first,
                        int32_t* errbars, int32_t* interrupted);

/* Derived results and files */
TOLV_EXPORT void moments(int32_t* flag, int32_t* result, char fname[TOLV_NAME_LEN]);
TOLV_EXPORT void set_sig2mw(double* f);
TOLV_EXPORT void save_dev(int32_t* f, char name[TOLV_NAME_LEN]);

/* Plots */
TOLV_EXPORT void pc_plot(int32_t* kind, int32_t* ds);
TOLV_EXPORT void put_plotlist(int32_t list[TOLV_PLOT_LIST]);
TOLV_EXPORT void oktoplot(int32_t* ok);
TOLV_EXPORT void set_saveplot(int32_t* f);
TOLV_EXPORT void setscplot(int32_t* scdev, int32_t* scconc);
TOLV_EXPORT void change_var_off(int32_t* f);
TOLV_EXPORT void set_units(int32_t* u);
TOLV_EXPORT void mom_graph(int32_t* type, int32_t* zero, int32_t* mw, int32_t* result,
                           char fname[TOLV_NAME_LEN]);
TOLV_EXPORT void con_graph(int32_t* ds, int32_t* type, int32_t* zero, int32_t* mw,
                           int32_t* result, char fname[TOLV_NAME_LEN]);
TOLV_EXPORT void tkrnd2(float* xmin, float* xmax, float* lo, float* hi, int32_t* n);

#ifdef __cplusplus
}
#endif

#endif /* TOLVCALC_H */
