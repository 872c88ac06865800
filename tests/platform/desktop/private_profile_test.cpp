// The private-profile functions as the settings file and the fit-files use
// them: case-blind names, other keys and their order kept, whole numbers.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "private_profile.h"

using namespace tolv::desktop;

namespace {

std::string write_file(const QTemporaryDir& dir, const char* text) {
  const QString path = dir.filePath(QStringLiteral("t.ini"));
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(text);
  return path.toStdString();
}

QByteArray contents(const std::string& path) {
  QFile f(QString::fromStdString(path));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

}  // namespace

class PrivateProfileTest : public QObject {
  Q_OBJECT
 private slots:
  void reads_names_without_regard_to_case() {
    QTemporaryDir dir;
    const auto file = write_file(dir, "[Font]\nFontName = Arial Narrow \n[fitwindow]\nTOP=120\n");
    QCOMPARE(GetPrivateProfileString("FONT", "fontname", "x", 36, file), std::string("Arial Narrow"));
    QCOMPARE(GetPrivateProfileInt("FitWindow", "Top", 7, file), 120);
  }

  void missing_file_section_or_key_gives_the_default() {
    QTemporaryDir dir;
    const auto file = write_file(dir, "[A]\nx=1\n");
    QCOMPARE(GetPrivateProfileInt("B", "x", 42, file), 42);
    QCOMPARE(GetPrivateProfileInt("A", "y", -3, file), -3);
    QCOMPARE(GetPrivateProfileString("A", "y", "def", 36, file), std::string("def"));
    QCOMPARE(GetPrivateProfileInt("A", "x", 9, dir.filePath("none.ini").toStdString()), 9);
  }

  void a_key_counts_only_in_its_own_section() {
    QTemporaryDir dir;
    const auto file = write_file(dir, "[A]\nTop=1\n[B]\nTop=2\n");
    QCOMPARE(GetPrivateProfileInt("B", "Top", 0, file), 2);
    QCOMPARE(GetPrivateProfileInt("A", "Top", 0, file), 1);
  }

  void numbers_are_whole_decimal_numbers_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << QByteArray("20000") << 20000;
    QTest::newRow("negative") << QByteArray("-150") << -150;
    QTest::newRow("digits then text") << QByteArray("12abc") << 12;
    QTest::newRow("decimal point stops") << QByteArray("8.75") << 8;
    QTest::newRow("no digits") << QByteArray("abc") << 0;
    QTest::newRow("empty value keeps default") << QByteArray("") << 77;
    QTest::newRow("beyond 32 bits is held") << QByteArray("99999999999") << 2147483647;
  }
  void numbers_are_whole_decimal_numbers() {
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const auto file = write_file(dir, ("[S]\nk=" + value + "\n").constData());
    QCOMPARE(GetPrivateProfileInt("S", "k", 77, file), expected);
  }

  void texts_lose_quotes_and_are_cut_to_the_buffer() {
    QTemporaryDir dir;
    const auto file = write_file(dir, "[S]\nq=\"Ln K2\"\nlong=ABCDEFGHIJKLMNOP\n");
    QCOMPARE(GetPrivateProfileString("S", "q", "", 12, file), std::string("Ln K2"));
    QCOMPARE(GetPrivateProfileString("S", "long", "", 12, file), std::string("ABCDEFGHIJK"));
  }

  void a_write_changes_only_its_key_and_keeps_the_order() {
    QTemporaryDir dir;
    const auto file = write_file(dir,
                                 "; installation\r\n[LastAccess]\r\nDate=01-01-2000\r\n\r\n"
                                 "[FittingModelGeneric-2]\r\nMaximumDS=50\r\nDSLabel01=DeltaY\r\n");
    QVERIFY(WritePrivateProfileString("lastaccess", "DATE", "12-21-2026", file));
    QVERIFY(WritePrivateProfileString("LastAccess", "Time", "17:00:00", file));
    QVERIFY(WritePrivateProfileString("Font", "FontName", "Arial", file));
    QCOMPARE(contents(file), QByteArray("; installation\r\n[LastAccess]\r\nDATE=12-21-2026\r\n"
                                        "Time=17:00:00\r\n\r\n[FittingModelGeneric-2]\r\n"
                                        "MaximumDS=50\r\nDSLabel01=DeltaY\r\n[Font]\r\nFontName=Arial\r\n"));
  }

  void a_write_creates_the_file_and_its_folder() {
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("sub/new.ini")).toStdString();
    QVERIFY(WritePrivateProfileString("LastAccess", "Date", "12-21-2026", file));
    QCOMPARE(contents(file), QByteArray("[LastAccess]\nDate=12-21-2026\n"));
    QCOMPARE(GetPrivateProfileString("LastAccess", "Date", "", 64, file), std::string("12-21-2026"));
  }

  void a_write_through_a_link_keeps_the_link_and_the_permissions() {
    // A settings file kept elsewhere and linked into the settings folder is
    // updated where it lies; the link is not replaced by a copy.
    QTemporaryDir dir;
    const auto target = write_file(dir, "[A]\nx=1\n");
    QFile::setPermissions(QString::fromStdString(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    QVERIFY(QFile::link(QString::fromStdString(target), link));
    QVERIFY(WritePrivateProfileString("A", "x", "2", link.toStdString()));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contents(target), QByteArray("[A]\nx=2\n"));
    const QFileDevice::Permissions kept = QFile::permissions(QString::fromStdString(target));
    QVERIFY(kept.testFlag(QFileDevice::WriteOwner));
    QVERIFY(!(kept & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
  }

  void a_write_that_cannot_be_made_reports_failure_and_keeps_the_file() {
    QTemporaryDir dir;
    const auto file = write_file(dir, "[A]\nx=1\n");
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool written = WritePrivateProfileString("A", "x", "2", file);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (written) QSKIP("the folder stays writable for this user");
    QCOMPARE(contents(file), QByteArray("[A]\nx=1\n"));
  }
};

QTEST_GUILESS_MAIN(PrivateProfileTest)
#include "private_profile_test.moc"
