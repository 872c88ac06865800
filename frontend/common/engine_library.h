// The engine library, loaded at run time.
//
// The program does not link the engine: at the first engine call it loads
// "libtolvcalc.so" from its own folder, and it finds each function by name
// at that function's first call.  A missing library or function is shown in
// a message naming it and ends the program with a non-zero status.
//
// Engine calls are synchronous on the user-interface thread.  While one runs
// (EngineCallGuard), the fit-log list stays live through the message layer,
// the Escape key is seen through the layer's key-state hook, user input to
// every other window is held back, and engine_busy() is true, so no other
// command can start.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include <QString>

#include "tolvcalc.h"

class QWidget;

namespace tolv::front {

class EngineLibrary {
 public:
  static EngineLibrary& instance();

  // Folder to load the library from; by default the program's own folder.
  void set_folder(const QString& folder);
  QString library_path() const;

  // The address of the engine function NAME, loading the library first when
  // needed; nullptr only after the fatal handler has returned (tests).
  void* resolve(const char* name);

  // Called with the message when the library or a function is missing.  The
  // default shows the message and ends the program with status 1.
  using FatalHandler = std::function<void(const QString& message)>;
  void set_fatal_handler(FatalHandler handler);

  // Forgets the loaded library and every function found (tests).
  void reset();

  // Told the name of every engine function just before it is called (tests
  // follow the order of the calls with it); empty for none.
  using CallObserver = std::function<void(const char* name)>;
  void set_call_observer(CallObserver observer) { observer_ = std::move(observer); }
  void notify_call(const char* name) const {
    if (observer_) observer_(name);
  }

 private:
  EngineLibrary() = default;
  bool load();
  void fail(const QString& message);

  QString folder_;
  void* handle_ = nullptr;
  std::unordered_map<std::string, void*> functions_;
  FatalHandler fatal_;
  CallObserver observer_;
};

inline constexpr const char* kEngineLibraryFile = "libtolvcalc.so";

// True while an engine call runs.
bool engine_busy();

// The one widget that keeps taking user input while an engine call runs (the
// fit-log list); nullptr for none.
void set_live_during_engine_calls(QWidget* widget);

// Holds back user input to other windows and watches the Escape key for the
// length of one engine call.
class EngineCallGuard {
 public:
  EngineCallGuard();
  ~EngineCallGuard();
  EngineCallGuard(const EngineCallGuard&) = delete;
  EngineCallGuard& operator=(const EngineCallGuard&) = delete;
};

// The engine's exported functions, each found at its first call.
namespace engine {
void init_iount();
void init_namwr(char* name);
void init_lbhandle(int32_t* hwnd, int32_t* lines);
void init_model(int32_t* maxds, int32_t* maxp, int32_t* npds, int32_t* ngen);
void parvex4_5();
void select_k(int32_t* flags);
void set_params(double* pv, int32_t* vary, int32_t* samek);
void get_params(double* pv, int32_t* vary, int32_t* samek);
void getdatar(DataPoint* pt, int32_t* ids, int32_t* npts, int32_t* ds, char* fname);
void setup_data(DataPoint* pt, int32_t* ids, int32_t* npts, int32_t* nds, int32_t* origds);
void setnew_fname(int32_t* k, char* name);
void check_init();
void check_data();
void get_scfactors(double* sf, double* cf);
void put_scfactors(double* sf, double* cf);
void set_lowhi(double* lo, double* hi);
void get_lowhi(double* lo, double* hi);
void set_istat(int32_t* i);
void set_isrms(int32_t* f);
void set_fflag(int32_t* f);
void setfit(double* prob, double* dvar, int32_t* idum, int32_t* first, int32_t* errbars,
            int32_t* interrupted);
void moments(int32_t* flag, int32_t* result, char* fname);
void set_sig2mw(double* f);
void save_dev(int32_t* f, char* name);
void pc_plot(int32_t* kind, int32_t* ds);
void put_plotlist(int32_t* list);
void oktoplot(int32_t* ok);
void set_saveplot(int32_t* f);
void setscplot(int32_t* scdev, int32_t* scconc);
void change_var_off(int32_t* f);
void set_units(int32_t* u);
void mom_graph(int32_t* type, int32_t* zero, int32_t* mw, int32_t* result, char* fname);
void con_graph(int32_t* ds, int32_t* type, int32_t* zero, int32_t* mw, int32_t* result,
               char* fname);
void tkrnd2(float* xmin, float* xmax, float* lo, float* hi, int32_t* n);
}  // namespace engine

}  // namespace tolv::front
