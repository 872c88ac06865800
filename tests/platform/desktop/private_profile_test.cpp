// The private-profile functions as the settings file and the fit-files use
// them: case-blind names, other keys and their order kept, whole numbers.
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "private_profile.h"
#include "support/file_size_limit.h"

using namespace tolv::desktop;
using tolv::test::FileSizeLimit;

namespace {

// Drives the private-profile functions against real files in a temporary folder that each test
// makes for itself. A test typically writes a starting text, calls a read or write function, then
// compares the returned value or the file's exact bytes. Later tests set up conditions in which a
// write must be refused, through permissions, special files or a size limit, and check that the
// old text survives and no other file is left beside it. Some cases depend on whether the user is
// root, so they skip or switch user accordingly.
std::string write_file(const QTemporaryDir& dir, const char* text) {
  const QString path = dir.filePath(QStringLiteral("t.ini"));
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(text);
  return path.toStdString();
}

// Reads without text translation, so that CR and LF reach the comparisons exactly as they lie in
// the file.
QByteArray contents(const std::string& path) {
  QFile f(QString::fromStdString(path));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// The System and Hidden flags add FIFOs and dot files to the list, so a temporary file left by a
// write shows up whatever its name.
QStringList entries(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs WRITE as a user without rights of its own: root reads every file, so
// a file that its user may write but not read can only be shown unreadable to
// another user.  Returns the write's result.
bool write_as_unprivileged_user(const std::function<bool()>& write) {
  if (::geteuid() != 0) return write();
  const pid_t child = ::fork();
  // The child reports through its exit status: 1 for written, 0 for refused, 2 for a failed change
  // of user. It leaves by _exit, so the exit handlers and buffered output copied from the parent
  // do not run twice.
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group goes first, since a process that has given up root may no longer change its group.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(write() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal stops the test program too, rather than passing for a refused write.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) qFatal("could not become an unprivileged user");
  return WEXITSTATUS(status) == 1;
}

}  // namespace

class PrivateProfileTest : public QObject {
  Q_OBJECT
 private slots:
  void reads_names_without_regard_to_case() {
    QTemporaryDir dir;
    // The value has a blank on both sides; the text read back has neither, while the blank inside
    // the name stays.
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
    // B is asked first because a search that ignored section headers would stop at the first Top
    // and give 1.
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
    // An empty value counts as no value and gives the default 77, whereas a text without digits,
    // as in the row above, gives 0.
    QTest::newRow("empty value keeps default") << QByteArray("") << 77;
    // The value is clamped to the largest 32-bit signed integer instead of wrapping round.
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
    // The size 12 includes the terminating null, as for a C buffer, so 11 of the 16 letters
    // remain, A to K.
    QCOMPARE(GetPrivateProfileString("S", "long", "", 12, file), std::string("ABCDEFGHIJK"));
  }

  void a_write_changes_only_its_key_and_keeps_the_order() {
    QTemporaryDir dir;
    // Three kinds of write meet here. Date is replaced in place and takes the caller's spelling
    // DATE, Time is new and goes after the section's last entry but before its blank line, and the
    // unknown section Font is appended at the end. New lines take the CRLF of the file.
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
    // The folder sub does not exist yet, so the write has to make it first. A new file gets plain
    // LF line ends.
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
    // Narrowed to the owner so that a write which made a new file with default permissions would
    // show up as group or other read rights.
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
    // Without write permission on the folder no new file can be made in it, although t.ini itself
    // stays writable.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool written = WritePrivateProfileString("A", "x", "2", file);
    // Restored before any check can leave the test, so that the temporary folder can be emptied
    // and removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root is not bound by permission bits, so for root the write succeeds and the case cannot be
    // shown.
    if (written) QSKIP("the folder stays writable for this user");
    QCOMPARE(contents(file), QByteArray("[A]\nx=1\n"));
  }

  // A settings file (or fit-file) its user may write but not read would
  // otherwise be replaced by one holding only the key written.
  void a_file_that_cannot_be_read_is_never_written() {
    QTemporaryDir dir;
    // The folder is opened to everyone and the file left with write permission only, so the
    // refusal can come only from the file being unreadable, not from a folder closed to the other
    // user.
    const auto file = write_file(dir, "[Font]\nFontName=Arial\n[A]\nx=1\n");
    ::chmod(dir.path().toLocal8Bit().constData(), 0777);
    ::chmod(file.c_str(), 0222);
    struct stat before {};
    ::stat(file.c_str(), &before);
    const bool written = write_as_unprivileged_user([&] {
      return WritePrivateProfileString("A", "x", "2", file);
    });
    QVERIFY(!written);
    struct stat after {};
    ::stat(file.c_str(), &after);
    // A file replaced by a new one would have another inode number, and one made by the child
    // would belong to the unprivileged user.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    ::chmod(file.c_str(), 0644);
    QCOMPARE(contents(file), QByteArray("[Font]\nFontName=Arial\n[A]\nx=1\n"));
    QCOMPARE(entries(dir), QStringList{QStringLiteral("t.ini")});
  }

  // Neither a read nor a write may wait on a FIFO, read a device for ever or
  // take a folder, a file whose read fails or one larger than any profile.
  void what_is_not_a_readable_profile_is_refused_at_once_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    // This one opens normally, but reading at offset 0 fails because address 0 is not mapped, so
    // the error comes only after a successful open.
    QTest::newRow("read fails part-way") << QStringLiteral("/proc/self/mem");
    QTest::newRow("larger than any profile") << QStringLiteral("large");
  }
  void what_is_not_a_readable_profile_is_refused_at_once() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    std::string file = dir.filePath(QStringLiteral("t.ini")).toStdString();
    if (kind == QLatin1String("fifo")) {
      // Opening a FIFO for reading normally blocks until a writer opens it; with no writer here, a
      // plain open would hang the test.
      QCOMPARE(::mkfifo(file.c_str(), 0666), 0);
    } else if (kind == QLatin1String("folder")) {
      QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("t.ini")));
    } else if (kind == QLatin1String("large")) {
      QFile f(QString::fromStdString(file));
      QVERIFY(f.open(QIODevice::WriteOnly));
      // Grows the file to 64 MiB (67108864 bytes) without writing any data, so the case stays
      // quick.
      QVERIFY(f.resize(64 << 20));
    } else {
      file = kind.toStdString();
    }
    // Reads hide the trouble behind the default, so the caller learns of it only from
    // profile_state or from a failed write.
    QCOMPARE(GetPrivateProfileInt("A", "x", 5, file), 5);
    QCOMPARE(GetPrivateProfileString("A", "x", "d", 8, file), std::string("d"));
    QCOMPARE(profile_state(file), ProfileState::Unreadable);
    QVERIFY(!WritePrivateProfileString("A", "x", "2", file));
    // The two device paths lie outside the temporary folder, so only the other kinds can be
    // checked for leftovers there.
    if (kind == QLatin1String("fifo") || kind == QLatin1String("folder") || kind == QLatin1String("large"))
      QCOMPARE(entries(dir), QStringList{QStringLiteral("t.ini")});
  }

  void only_a_missing_file_counts_as_missing() {
    QTemporaryDir dir;
    // The difference matters to writes: a missing file is created, while an unreadable one must be
    // left alone.
    QCOMPARE(profile_state(dir.filePath(QStringLiteral("none.ini")).toStdString()), ProfileState::Missing);
    QCOMPARE(profile_state(write_file(dir, "[A]\n")), ProfileState::Readable);
  }

  // The new text replaces the file as a whole; it keeps the old file's owner
  // (only root may give a file away, so only root can show it).
  void a_write_keeps_the_owner_of_the_file() {
    if (::geteuid() != 0) QSKIP("only root writes files that others own");
    QTemporaryDir dir;
    const auto file = write_file(dir, "[A]\nx=1\n");
    QCOMPARE(::chown(file.c_str(), 65534, 65534), 0);
    QVERIFY(WritePrivateProfileString("A", "x", "2", file));
    struct stat info {};
    ::stat(file.c_str(), &info);
    // A replacement made by root would belong to user 0 unless it were handed back to the old
    // owner.
    QCOMPARE(info.st_uid, uid_t(65534));
    QCOMPARE(info.st_gid, gid_t(65534));
    QCOMPARE(contents(file), QByteArray("[A]\nx=2\n"));
  }

  void a_dangling_link_is_written_through() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("kept/elsewhere.ini"));
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    // The target is relative to the folder of the link, not to the working directory, and its
    // folder kept does not exist, so the write must resolve the link and then create that folder.
    QVERIFY(QFile::link(QStringLiteral("kept/elsewhere.ini"), link));  // relative, as users make them
    QVERIFY(WritePrivateProfileString("A", "x", "1", link.toStdString()));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contents(target.toStdString()), QByteArray("[A]\nx=1\n"));
  }

  void every_line_keeps_its_own_line_end_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The lone CR is completed to CRLF; otherwise the new key would follow a broken line end.
    QTest::newRow("last line ends in a lone CR")
        << QByteArray("[A]\r\nx=1\r") << QByteArray("[A]\r\nx=1\r\ny=2\r\n");
    // The new key copies the end of the line it follows, here the CRLF of x=1, though the rest of
    // the file uses LF.
    QTest::newRow("mixed file stays mixed")
        << QByteArray("[A]\nx=1\r\n[B]\nz=3\n") << QByteArray("[A]\nx=1\r\ny=2\r\n[B]\nz=3\n");
    QTest::newRow("replaced key keeps its end")
        << QByteArray("[A]\r\ny=1\nx=1\r\n") << QByteArray("[A]\r\ny=2\nx=1\r\n");
    // The old last line must first be given an end, or the result would be the single line x=1y=2.
    QTest::newRow("last line without an end")
        << QByteArray("[A]\nx=1") << QByteArray("[A]\nx=1\ny=2\n");
    // Replacing adds no line end that was not there before.
    QTest::newRow("replaced last key without an end")
        << QByteArray("[A]\ny=1") << QByteArray("[A]\ny=2");
  }
  void every_line_keeps_its_own_line_end() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const auto file = write_file(dir, before.constData());
    QVERIFY(WritePrivateProfileString("A", "y", "2", file));
    QCOMPARE(contents(file), after);
  }

  void a_full_disk_keeps_the_old_file_and_leaves_nothing_behind() {
    QTemporaryDir dir;
    QByteArray text = "[A]\nx=1\n";
    // Brings the text to 3498 bytes, well over the 1024 allowed below, so the new text cannot be
    // written in full.
    for (int i = 0; i < 200; ++i) text += "key" + QByteArray::number(i) + "=some value\n";
    const auto file = write_file(dir, text.constData());
    bool written = true;
    {
      // The limit ends with this block, so only the write under test runs against it.
      FileSizeLimit full(1024);
      written = WritePrivateProfileString("A", "x", "2", file);
    }
    QVERIFY(!written);
    QCOMPARE(contents(file), text);
    QCOMPARE(entries(dir), QStringList{QStringLiteral("t.ini")});
  }

  void a_text_that_would_break_its_line_is_refused() {
    QTemporaryDir dir;
    const auto file = write_file(dir, "[A]\nx=1\n");
    // Each of the three would read back as something else: the line break would start a section B,
    // the key x=y would be split at its first equals sign, and the bracket would close the section
    // name early.
    QVERIFY(!WritePrivateProfileString("A", "x", "2\n[B]\ny=3", file));
    QVERIFY(!WritePrivateProfileString("A", "x=y", "2", file));
    QVERIFY(!WritePrivateProfileString("A]", "x", "2", file));
    QCOMPARE(contents(file), QByteArray("[A]\nx=1\n"));
  }
};

QTEST_GUILESS_MAIN(PrivateProfileTest)
#include "private_profile_test.moc"
