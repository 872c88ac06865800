// The main function of every program test: TOLV_TEST_MAIN(TestClass) in
// place of QTEST_MAIN.  It runs the test class as QTEST_MAIN does, and
// while the tests run a critical message (a bad index into one of the
// program's tables, a parameter slot outside its vector) fails the test
// that caused it instead of scrolling past in the log.
#pragma once

#include <QApplication>
#include <QtTest>

namespace tolv::test {

// Installs the handler that fails the running test on a critical message.
// It hands every message on to the handler in place (the test log's) first,
// so the message is still logged where it arose.
void fail_tests_on_critical_messages();

template <typename TestObject>
int run_program_test(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  TestObject test;
  QTest::qInit(&test, argc, argv);
  // The test log installs its own handler in qInit; ours goes in after it.
  fail_tests_on_critical_messages();
  const int failures = QTest::qRun();
  QTest::qCleanup();
  return failures;
}

}  // namespace tolv::test

#define TOLV_TEST_MAIN(TestObject) \
  int main(int argc, char** argv) { return tolv::test::run_program_test<TestObject>(argc, argv); }
