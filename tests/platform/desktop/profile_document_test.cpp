// A profile text held in memory and changed key after key must end as the
// same text, and answer every key the same, as when each key is written on
// its own into the text read anew (which is what the per-key functions do).
#include <string>
#include <vector>

#include <QtTest>

#include "profile_document.h"

using namespace tolv::desktop;

namespace {

// One write, with the names spelled just as they are handed to ProfileDocument::set, blanks and
// case included.
struct Set {
  std::string section, key, value;
};

// The text after SETS, each made on the text that the one before left.
std::string one_write_at_a_time(const std::string& start, const std::vector<Set>& sets) {
  // Only the text passes from one round to the next. Whatever a document remembers about its lines
  // is lost and has to be found again by reading, which makes this the reference for a document
  // that is kept.
  std::string text = start;
  for (const Set& s : sets) {
    ProfileDocument d(text);
    d.set(s.section, s.key, s.value);
    text = d.text();
  }
  return text;
}

}  // namespace

class ProfileDocumentTest : public QObject {
  Q_OBJECT
 private slots:
  void many_keys_in_one_document_make_the_text_of_single_writes() {
    // The name appears in failure messages; the keys in asked are looked up once all the sets are
    // made.
    struct Case {
      const char* name;
      std::string start;
      std::vector<Set> sets;
      std::vector<std::pair<std::string, std::string>> asked;  // section, key
    };
    // No expected text is written down, since the reference is computed from the same sets. The
    // first case spells a section "A", "a" and " A ", and the second returns to Font after writing
    // to Win, so an insert moves lines that stand further down. A key such as "[C" makes a line
    // that begins like a section header when read again, and the kept document must treat it as a
    // fresh reading would.
    const std::vector<Case> cases{
        {"an empty text, sections revisited and keys replaced", "",
         {{"A", "x", "1"}, {"B", "y", "2"}, {"a", "Z", "3"}, {" A ", "X", "4"}, {"C", "w", ""}, {"b", "y", "5"}},
         {{"A", "x"}, {"A", "z"}, {"B", "Y"}, {"C", "w"}}},
        {"CR LF lines, comments and blank lines at the end of a section",
         "; settings\r\n[Font]\r\nFontName=Arial\r\n\r\n\r\n[Win]\r\nTop=1\r\n",
         {{"Font", "FontSize", "10"}, {"Win", "Left", "2"}, {"Font", "FontBold", "1"}, {"New", "k", "v"}},
         {{"Font", "FontSize"}, {"Font", "FontBold"}, {"Win", "Left"}, {"New", "k"}}},
        {"a last line ending in a lone CR", "[A]\nx=1\n[B]\ny=2\r",
         {{"A", "z", "3"}, {"B", "w", "4"}, {"C", "v", "5"}, {"A", "u", "6"}},
         {{"A", "z"}, {"B", "w"}, {"C", "v"}, {"A", "u"}}},
        {"a last line without its end, then a new section", "[A]\nx=1",
         {{"N", "k", "1"}, {"A", "y", "2"}}, {{"A", "x"}, {"A", "y"}, {"N", "k"}}},
        {"a section twice: keys read from both, set in the first", "[A]\nx=1\n[B]\n[a]\ny=2\nx=9\n",
         {{"A", "y", "3"}, {"A", "x", "4"}, {"B", "q", "5"}}, {{"A", "x"}, {"A", "y"}, {"B", "q"}}},
        {"keys named like a section or a comment", "[A]\nx=1\n\n[B]\ny=2\n",
         {{"A", "[C", "1"}, {"A", "x", "2"}, {"C", "k", "3"}, {"B", ";note", "4"}, {"B", "y", "5"}, {"A", "[D", "6"}},
         {{"A", "x"}, {"C", "k"}, {"B", "y"}, {"B", ";note"}}},
        {"lines before any section and a section without its bracket", "x=0\n[C\nk=1\n",
         {{"C", "k", "2"}, {"C", "m", "3"}, {"", "x", "4"}}, {{"C", "k"}, {"C", "m"}, {"", "x"}}},
    };
    for (const Case& c : cases) {
      ProfileDocument d(c.start);
      std::vector<Set> done;
      for (const Set& s : c.sets) {
        QVERIFY2(d.set(s.section, s.key, s.value), c.name);
        // The write just made has to be in the list before the comparison, as the reference
        // replays the list from the start text.
        done.push_back(s);
        // Comparing after every write names the first one that goes astray. A case of six sets
        // replays 1 + 2 + ... + 6 = 21 single writes.
        QVERIFY2(d.text() == one_write_at_a_time(c.start, done),
                 qPrintable(QStringLiteral("%1 after [%2] %3:\n%4")
                                .arg(c.name, QString::fromStdString(s.section), QString::fromStdString(s.key),
                                     QString::fromStdString(d.text()))));
      }
      // Equal text does not prove equal lookups, so the kept document is also asked against one
      // that has just read its text. A key that neither finds counts as equal.
      const ProfileDocument read_anew(d.text());
      for (const auto& [section, key] : c.asked)
        QVERIFY2(d.value(section, key) == read_anew.value(section, key),
                 qPrintable(QStringLiteral("%1: [%2] %3").arg(c.name, QString::fromStdString(section),
                                                              QString::fromStdString(key))));
    }
  }

  // Each refused write would change the structure of the text: the line break in the value would
  // start a line "[B]", the "=" would end the key at "y", and the "]" would close the section name
  // early. A refusal must leave both the text and the old value 1 in place.
  void a_refused_key_changes_nothing() {
    ProfileDocument d(std::string("[A]\nx=1\n"));
    QVERIFY(!d.set("A", "x", "2\n[B]"));
    QVERIFY(!d.set("A", "y=z", "2"));
    QVERIFY(!d.set("A]", "x", "2"));
    QCOMPARE(d.text(), std::string("[A]\nx=1\n"));
    QCOMPARE(d.value("A", "x"), std::optional<std::string>("1"));
  }
};

// These tests work on strings alone, so they run without a GUI application and need no display.
QTEST_GUILESS_MAIN(ProfileDocumentTest)
#include "profile_document_test.moc"
