/*
 * Loads three scans into the main window, then opens five dialogs one after the other, and saves
 * pictures of them under /tmp for a person to look at. It compares nothing with expected values.
 * The waits let each window lay itself out and paint before it is grabbed, and each dialog has its
 * own block so that it is destroyed before the next opens.
 */
#include <QtTest>
#include <QMenuBar>
#include "test_param_fixture.h"
#include "dialogs/new_sc_fac.h"
#include "dialogs/new_common_ks.h"
#include "dialogs/fit_param.h"
#include "dialogs/errstats.h"
#include "dialogs/setunits.h"
using namespace tolv::front;
using namespace tolv::front::testing;
class Shot : public QObject { Q_OBJECT
 private slots:
  void shot() {
    LoadedAnalysis a(three_scans());
    a.window().SelectTheUsual_Click();
    QTest::qWait(300);
    a.window().grab().save("/tmp/shot_main.png");
    a.window().resize(2000, 2000); QTest::qWait(200);
    a.window().grab().save("/tmp/shot_main_big.png");
    { NewSCFac d(a.m(), &a.window()); d.show(); QTest::qWait(200); d.grab().save("/tmp/shot_scfac.png"); }
    { std::array<int,10> ck{}; ck[0]=1; NewCommonKs d(ck, 6, &a.window()); d.show(); QTest::qWait(200); d.grab().save("/tmp/shot_ks.png"); }
    { FitParam d(ConvergenceOptions{}, &a.window()); d.show(); QTest::qWait(200); d.grab().save("/tmp/shot_fp.png"); }
    { Errstats d(&a.window()); d.show(); QTest::qWait(200); d.grab().save("/tmp/shot_es.png"); }
    { setunits d(&a.window()); d.show(); QTest::qWait(200); d.grab().save("/tmp/shot_su.png"); }
  }
};
QTEST_MAIN(Shot)
#include "test_param_zz_shot.moc"
