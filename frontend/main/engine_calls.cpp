/*
 * Fills a table of std::function entries with lambdas that forward to the run-time loaded engine.
 * Building the table loads nothing; the library is touched when an entry is called. Pointer
 * arguments pass through unchanged, so results land in the caller's own variables.
 */
#include "engine_calls.h"

#include "engine_library.h"

namespace tolv::front {

EngineCalls library_engine_calls() {
  EngineCalls c;
  c.check_init = [] { engine::check_init(); };
  c.set_params = [](double* pv, int32_t* vary, int32_t* samek) {
    engine::set_params(pv, vary, samek);
  };
  c.get_params = [](double* pv, int32_t* vary, int32_t* samek) {
    engine::get_params(pv, vary, samek);
  };
  c.setup_data = [](DataPoint* pt, int32_t* ids, int32_t* npts, int32_t* nds, int32_t* orig) {
    engine::setup_data(pt, ids, npts, nds, orig);
  };
  c.setfit = [](double* prob, double* dvar, int32_t* idum, int32_t* first, int32_t* errbars,
                int32_t* interrupted) {
    engine::setfit(prob, dvar, idum, first, errbars, interrupted);
  };
  c.oktoplot = [](int32_t* ok) { engine::oktoplot(ok); };
  c.set_isrms = [](int32_t* f) { engine::set_isrms(f); };
  c.set_istat = [](int32_t* i) { engine::set_istat(i); };
  c.set_units = [](int32_t* u) { engine::set_units(u); };
  c.select_k = [](int32_t* flags) { engine::select_k(flags); };
  c.set_saveplot = [](int32_t* f) { engine::set_saveplot(f); };
  return c;
}

EngineCalls& engine_calls() {
  // Built once, at the first request, and returned by reference, so an entry replaced by one
  // caller stays replaced for later ones.
  static EngineCalls calls = library_engine_calls();
  return calls;
}

}  // namespace tolv::front
