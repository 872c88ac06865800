/*
 * Opens the engine's shared library when a function is first needed and sends the engine calls
 * down one path. Each wrapper in namespace engine hands its function's name to call(), which
 * resolves the address, announces the call and runs it under an EngineCallGuard. While a guard
 * lives, an application-wide event filter holds back user input and records Escape. The engine's
 * key questions arrive in engine_key_state, which lets events run and answers from that record.
 * The shared call state has no lock, so calls belong on the user-interface thread.
 */
#include "common/engine_library.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "dialogs.h"
#include "tolv_messages.h"

namespace tolv::front {

namespace {

// ---- The state of a running engine call ------------------------------------

struct CallState {
  // Number of guards alive. A nested guard takes it from 1 to 2 and back, which changes nothing
  // else; only the steps between 0 and 1 reset the keys or touch the filter.
  int depth = 0;
  // QPointer turns null when the widget is destroyed, so a window closed for good leaves no
  // dangling exemption.
  QPointer<QWidget> live_widget;
  bool escape_down = false;
  bool escape_pressed = false;  // pressed since the engine last asked
  std::chrono::steady_clock::time_point last_pump{};
};

CallState& call_state() {
  static CallState s;
  return s;
}

bool is_user_input(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
      return true;
    default:
      return false;
  }
}

bool inside_live_widget(QObject* receiver) {
  QWidget* live = call_state().live_widget;
  // Without a live widget no receiver is exempt. Otherwise the whole parent chain counts, so input
  // for a child of the live widget passes too.
  if (!live) return false;
  for (QObject* o = receiver; o; o = o->parent())
    if (o == live) return true;
  return false;
}

// Watches Escape and keeps user input away from every window but the fit-log
// list while the engine works, so no command can start in the middle of a call.
class EngineCallFilter : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Escape is noted before the input test below can swallow the key. Auto-repeats are skipped,
      // so a held key counts as one press.
      if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) {
        call_state().escape_down = t == QEvent::KeyPress;
        if (t == QEvent::KeyPress) call_state().escape_pressed = true;
      }
    }
    // Spontaneous closes come from the window system; a close() made by the program still passes.
    // The event starts out accepted, so it must be ignored as well as stopped.
    if (t == QEvent::Close && event->spontaneous()) {
      event->ignore();
      return true;
    }
    if (is_user_input(t) && !inside_live_widget(receiver)) return true;
    return false;
  }
};

EngineCallFilter& call_filter() {
  static EngineCallFilter f;
  return f;
}

// The engine asks for the Escape key while it fits.  Each question may let
// pending events run (at most every 50 ms, so the fit is not slowed), which
// is when the list repaints and a key press comes in.
int32_t engine_key_state(void*, int32_t vkey) {
  CallState& s = call_state();
  const auto now = std::chrono::steady_clock::now();
  // The time is stored before the events run, so a question asked from within them does not pump
  // again at once. Questions about other keys pump as well.
  if (now - s.last_pump >= std::chrono::milliseconds(50)) {
    s.last_pump = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  if (vkey != TOLV_VK_ESCAPE) return 0;
  // When a tap's press and release both arrive in one pump, escape_down is false again but
  // escape_pressed still yields one 1; the next question gets 0. A held key yields 1 each time.
  const bool down = s.escape_down || s.escape_pressed;
  s.escape_pressed = false;
  return down ? 1 : 0;
}

void default_fatal(const QString& message) {
  desktop::message_box({message, QStringLiteral("Tolvane :: Engine Library"),
                        desktop::MsgIcon::Exclamation, desktop::MsgButtons::Ok});
  // Nothing is left unwritten (every file is closed after each write), and
  // the windows' teardown is not run from the middle of an event.
  std::fflush(nullptr);
  // _Exit runs no destructors or exit handlers and need not flush C streams, hence the fflush
  // before it.
  std::_Exit(1);
}

template <typename Fn, typename... Args>
void call(const char* name, Args... args) {
  // Resolving comes before the guard, so this call does not yet hold back input while a failure
  // message is up. If a fatal handler returns, the call is dropped and arguments the engine would
  // fill keep the caller's values.
  auto fn = reinterpret_cast<Fn>(EngineLibrary::instance().resolve(name));
  if (!fn) return;
  EngineLibrary::instance().notify_call(name);
  EngineCallGuard guard;
  fn(args...);
}

}  // namespace

// ---- EngineLibrary -----------------------------------------------------------

EngineLibrary& EngineLibrary::instance() {
  static EngineLibrary library;
  return library;
}

// Takes effect at the next load; a library already open stays in use until reset().
void EngineLibrary::set_folder(const QString& folder) { folder_ = folder; }

QString EngineLibrary::library_path() const {
  const QString folder = folder_.isEmpty() ? QCoreApplication::applicationDirPath() : folder_;
  return folder + u'/' + QString::fromLatin1(kEngineLibraryFile);
}

void EngineLibrary::set_fatal_handler(FatalHandler handler) { fatal_ = std::move(handler); }

void EngineLibrary::reset() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
  // The cached addresses are good only while the library is open, so they go with the handle. The
  // next resolve() opens it afresh.
  functions_.clear();
}

void EngineLibrary::fail(const QString& message) {
  if (fatal_)
    fatal_(message);
  else
    default_fatal(message);
}

bool EngineLibrary::load() {
  if (handle_) return true;
  const QString path = library_path();
  // RTLD_NOW makes a missing function the library depends on fail here, not in the middle of a
  // later call. A failed load is not remembered: the next resolve() tries, and reports, again.
  handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    fail(QStringLiteral("The engine library could not be loaded:\n") + path +
         (why ? QStringLiteral("\n") + QString::fromLocal8Bit(why) : QString()));
    return false;
  }
  // The engine polls the Escape key through the message layer; the hook lets
  // the program's events in while it does.
  tolv_set_key_state_hook(&engine_key_state, nullptr);
  return true;
}

void* EngineLibrary::resolve(const char* name) {
  if (auto it = functions_.find(name); it != functions_.end()) return it->second;
  if (!load()) return nullptr;
  void* fn = dlsym(handle_, name);
  if (!fn) {
    fail(QStringLiteral("The engine library ") + library_path() +
         QStringLiteral("\nhas no function ") + QString::fromLatin1(name) + u'.');
    return nullptr;
  }
  functions_.emplace(name, fn);
  return fn;
}

// ---- Engine calls ------------------------------------------------------------

bool engine_busy() { return call_state().depth > 0; }

void set_live_during_engine_calls(QWidget* widget) { call_state().live_widget = widget; }

EngineCallGuard::EngineCallGuard() {
  CallState& s = call_state();
  if (s.depth++ == 0) {
    // An Escape left over from an earlier call would otherwise be reported at this call's first
    // key question.
    s.escape_down = false;
    s.escape_pressed = false;
    // Starting the clock here puts the first pump at least 50 ms into the call, so a shorter call
    // lets no events in through the key hook.
    s.last_pump = std::chrono::steady_clock::now();
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(&call_filter());
  }
}

EngineCallGuard::~EngineCallGuard() {
  CallState& s = call_state();
  if (--s.depth == 0)
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(&call_filter());
}

namespace engine {

// The leading :: picks the engine's declaration over the wrapper of the same name. Inside decltype
// it supplies only the pointer type, so the program needs no link to the function itself; #name is
// the text dlsym looks up.
#define TOLV_ENGINE_CALL(name, ...) call<decltype(&::name)>(#name, ##__VA_ARGS__)

void init_iount() { TOLV_ENGINE_CALL(init_iount); }
void init_namwr(char* name) { TOLV_ENGINE_CALL(init_namwr, name); }
void init_lbhandle(int32_t* hwnd, int32_t* lines) { TOLV_ENGINE_CALL(init_lbhandle, hwnd, lines); }
void init_model(int32_t* maxds, int32_t* maxp, int32_t* npds, int32_t* ngen) {
  TOLV_ENGINE_CALL(init_model, maxds, maxp, npds, ngen);
}
void parvex4_5() { TOLV_ENGINE_CALL(parvex4_5); }
// FLAGS points at four flags in a row, CommonK(2) to CommonK(5).
void select_k(int32_t* flags) { TOLV_ENGINE_CALL(select_k, flags); }
// PV holds three planes of 400 doubles one after the other, so slot 300 of the upper limits (plane
// 2) is element 1100.
void set_params(double* pv, int32_t* vary, int32_t* samek) { TOLV_ENGINE_CALL(set_params, pv, vary, samek); }
void get_params(double* pv, int32_t* vary, int32_t* samek) { TOLV_ENGINE_CALL(get_params, pv, vary, samek); }
// FNAME goes on without a length: the program's name buffer is 127 blank-padded bytes with no
// terminator.
void getdatar(DataPoint* pt, int32_t* ids, int32_t* npts, int32_t* ds, char* fname) {
  TOLV_ENGINE_CALL(getdatar, pt, ids, npts, ds, fname);
}
void setup_data(DataPoint* pt, int32_t* ids, int32_t* npts, int32_t* nds, int32_t* origds) {
  TOLV_ENGINE_CALL(setup_data, pt, ids, npts, nds, origds);
}
void setnew_fname(int32_t* k, char* name) { TOLV_ENGINE_CALL(setnew_fname, k, name); }
void check_init() { TOLV_ENGINE_CALL(check_init); }
void check_data() { TOLV_ENGINE_CALL(check_data); }
void get_scfactors(double* sf, double* cf) { TOLV_ENGINE_CALL(get_scfactors, sf, cf); }
void put_scfactors(double* sf, double* cf) { TOLV_ENGINE_CALL(put_scfactors, sf, cf); }
void set_lowhi(double* lo, double* hi) { TOLV_ENGINE_CALL(set_lowhi, lo, hi); }
void get_lowhi(double* lo, double* hi) { TOLV_ENGINE_CALL(get_lowhi, lo, hi); }
void set_istat(int32_t* i) { TOLV_ENGINE_CALL(set_istat, i); }
void set_isrms(int32_t* f) { TOLV_ENGINE_CALL(set_isrms, f); }
void set_fflag(int32_t* f) { TOLV_ENGINE_CALL(set_fflag, f); }
void setfit(double* prob, double* dvar, int32_t* idum, int32_t* first, int32_t* errbars,
            int32_t* interrupted) {
  TOLV_ENGINE_CALL(setfit, prob, dvar, idum, first, errbars, interrupted);
}
void moments(int32_t* flag, int32_t* result, char* fname) { TOLV_ENGINE_CALL(moments, flag, result, fname); }
void set_sig2mw(double* f) { TOLV_ENGINE_CALL(set_sig2mw, f); }
void save_dev(int32_t* f, char* name) { TOLV_ENGINE_CALL(save_dev, f, name); }
void pc_plot(int32_t* kind, int32_t* ds) { TOLV_ENGINE_CALL(pc_plot, kind, ds); }
void put_plotlist(int32_t* list) { TOLV_ENGINE_CALL(put_plotlist, list); }
void oktoplot(int32_t* ok) { TOLV_ENGINE_CALL(oktoplot, ok); }
void set_saveplot(int32_t* f) { TOLV_ENGINE_CALL(set_saveplot, f); }
void setscplot(int32_t* scdev, int32_t* scconc) { TOLV_ENGINE_CALL(setscplot, scdev, scconc); }
void change_var_off(int32_t* f) { TOLV_ENGINE_CALL(change_var_off, f); }
void set_units(int32_t* u) { TOLV_ENGINE_CALL(set_units, u); }
void mom_graph(int32_t* type, int32_t* zero, int32_t* mw, int32_t* result, char* fname) {
  TOLV_ENGINE_CALL(mom_graph, type, zero, mw, result, fname);
}
void con_graph(int32_t* ds, int32_t* type, int32_t* zero, int32_t* mw, int32_t* result,
               char* fname) {
  TOLV_ENGINE_CALL(con_graph, ds, type, zero, mw, result, fname);
}
// The only wrapper with float arguments. The engine receives bare addresses, so the element size
// has to match its declaration, and call() compiles only if the pointer types do.
void tkrnd2(float* xmin, float* xmax, float* lo, float* hi, int32_t* n) {
  TOLV_ENGINE_CALL(tkrnd2, xmin, xmax, lo, hi, n);
}

#undef TOLV_ENGINE_CALL

}  // namespace engine

}  // namespace tolv::front
