// The record formatter against records whose layout the engine's files fix.
#include "format/record_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "engine/support/case_names.h"

namespace tolv {
namespace {

struct Case {
  const char* layout;
  std::vector<FormatItem> items;
  const char* expected;
};

class RecordFormat : public ::testing::TestWithParam<Case> {};

// Each case by its layout and its place in the table: a layout repeats
// with other items.
std::string layout_name(const ::testing::TestParamInfo<Case>& info) {
  return test::case_name(info.param.layout, info.index);
}

TEST_P(RecordFormat, WritesTheRecord) {
  const Case& c = GetParam();
  EXPECT_EQ(format_record(c.layout, std::span<const FormatItem>(c.items)), c.expected) << c.layout;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RecordFormat,
    ::testing::Values(
        // Integers, their asterisks, and the stop before an item field.
        Case{"(1X, \"Npts = \", I4)", {10000}, " Npts = ****"},
        Case{"(1X, \"Npts = \", I4)", {9999}, " Npts = 9999"},
        Case{"(1X, \"Npts = \", I4)", {-12}, " Npts =  -12"},
        Case{"(I5, A)", {42, "  Data points read for this data set"},
             "   42  Data points read for this data set"},
        // Exponent forms without and with scale.
        Case{"(1P, E13.6)", {0.5}, " 5.000000E-01"},
        Case{"(E14.6)", {12.3457}, "  0.123457E+02"},
        Case{"(E14.6)", {-0.00025}, " -0.250000E-03"},
        Case{"(E14.6)", {0.0}, "  0.000000E+00"},
        Case{"(1P, E10.3)", {-1234.5}, "-1.235E+03"},
        Case{"(2P, 4E15.6)", {0.5, -0.00123}, "   50.00000E-02  -12.30000E-04"},
        Case{"(1P, E13.6)", {1e-120}, " 1.000000-120"},
        Case{"(E9.3)", {-0.5}, "-.500E+00"},
        Case{"(E8.3)", {-0.5}, "********"},
        Case{"(1X, I3, 1P, 7E11.3)", {2, 1.2345, 21.125, 1.0},
             "   2  1.234E+00  2.113E+01  1.000E+00"},
        // Fixed point.
        Case{"(F12.5)", {1.5}, "     1.50000"},
        Case{"(F20.6)", {21.125}, "           21.125000"},
        Case{"(F7.3)", {-0.0004}, " -0.000"},
        Case{"(F5.3)", {0.5}, "0.500"},
        Case{"(F4.3)", {0.5}, ".500"},
        Case{"(F4.1)", {123.4}, "****"},
        Case{"(F5.2)", {0.125}, " 0.13"},
        Case{"(F5.2)", {-0.125}, "-0.13"},
        Case{"(F6.2)", {99.996}, "100.00"},
        Case{"(F3.0)", {2.5}, " 3."},
        Case{"(8F8.5)", {-0.25}, "-0.25000"},
        // General form: fixed point plus four blanks, or the scaled exponent form.
        Case{"(1P, G14.6)", {5.5}, "   5.50000    "},
        Case{"(1P, G14.6)", {0.0}, "   0.00000    "},
        Case{"(1P, G14.6)", {0.123456789}, "  0.123457    "},
        Case{"(1P, G14.6)", {123456.4}, "   123456.    "},
        Case{"(1P, G14.6)", {999999.7}, "  9.999997E+05"},
        Case{"(1P, G14.6)", {0.001234567}, "  1.234567E-03"},
        Case{"(1P, G14.6)", {-2.0}, "  -2.00000    "},
        // Texts.
        Case{"(A5)", {"ab"}, "   ab"},
        Case{"(A3)", {"abcdef"}, "abc"},
        Case{"(A)", {"ab  "}, "ab  "},
        Case{"(1X, A20)", {" sigma1  "}, "             sigma1  "},
        Case{"(1X, \"same_k\", I1, 6X, L1)", {2, Logical{true}}, " same_k2      T"},
        Case{"(1X, \"same_k\", I1, 6X, L1)", {3, Logical{false}}, " same_k3      F"},
        Case{"('it''s', I2)", {7}, "it's 7"},
        // Line ends, repeats and groups.
        Case{"(/)", {}, "\n"},
        Case{"(/, /)", {}, "\n\n"},
        Case{"(1X, 5(\"*\"))", {}, " *****"},
        Case{"(10X, 3(\".  \"), \".\")", {}, "          .  .  .  ."},
        Case{"(1X, \"Reference position value for data set\", I2, \" is:\", F20.6, /)", {1, 6.25},
             " Reference position value for data set 1 is:            6.250000\n"},
        // Running out of items: the text before the next item field is kept.
        Case{"(1X, A20, 1X, 1P, E15.6, \"  (\", E15.6, 5X, E15.6, \" )\")", {"   B", 0.0},
             "                    B    0.000000E+00  ("},
        // More items than fields: a new line from the last group; when the
        // items then run out inside the group, its leading text still stands.
        Case{"(6(\" IXFER( \", I2, \")=\", I1))", {97, 0, 98, 0, 99, 0, 100, 0, 101, 1, 102, 0, 103, 0},
             " IXFER( 97)=0 IXFER( 98)=0 IXFER( 99)=0 IXFER( **)=0 IXFER( **)=1 IXFER( **)=0\n"
             " IXFER( **)=0 IXFER( "},
        Case{"(10X, 1P, 7E10.3)", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0},
             "           1.000E+00 2.000E+00 3.000E+00 4.000E+00 5.000E+00 6.000E+00 7.000E+00\n"
             "           8.000E+00"},
        Case{"(1X, A, 1X, 1P, 2E9.2, 1(/, 10X, 2E9.2))", {"name", 1.0, 2.0, 3.0, 4.0, 5.0},
             " name  1.00E+00 2.00E+00\n           3.00E+00 4.00E+00\n\n           5.00E+00"},
        Case{"(\" CONTROL \", 3I1)", {1, 0, 1, 1, 0}, " CONTROL 101\n CONTROL 10"},
        Case{"(1X, \"no items here\")", {}, " no items here"}),
    layout_name);

TEST(RecordLayoutReuse, FormatsManyRecordsFromOneParse) {
  const RecordLayout point("(1X, 3E14.6, I5)");
  std::string out;
  const std::vector<FormatItem> items{1.5, -2.0, 0.0, -58};
  point.format_into(out, items);
  EXPECT_EQ(out, "   0.150000E+01 -0.200000E+01  0.000000E+00  -58");
}

TEST(FreeForm, JoinsItemsAfterOneBlank) {
  EXPECT_EQ(free_form({200, " Data points read for this data set"}), " 200 Data points read for this data set");
  EXPECT_EQ(free_form({" "}), "  ");
  EXPECT_EQ(free_form({" ITEMP of ", 3, 301}), "  ITEMP of 3 301");
  EXPECT_EQ(free_form({" value ", 1.5}), "  value 1.5");
}

TEST(NonFinite, NeverBreaksTheField) {
  const double inf = 1.0 / 0.0;
  EXPECT_EQ(format_record("(1P, E10.3)", {inf}), "  Infinity");
  EXPECT_EQ(format_record("(F5.1)", {-inf}), " -Inf");
  EXPECT_EQ(format_record("(I4)", {inf}), "****");
}

}  // namespace
}  // namespace tolv

namespace tolv {
namespace {

// A locale that writes a decimal comma: an installed one, or one built for
// the test from the system's locale sources.
bool set_comma_locale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) return true;
  const std::string folder = ::testing::TempDir() + "tolv-locales";
  const std::string build = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                            "/de_DE.UTF-8' > /dev/null 2>&1";
  if (std::system(build.c_str()) != 0) return false;
  setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

// The program that loads the engine may run under a locale that writes a
// decimal comma; the engine's files keep their points whatever it is.
TEST(Locale, NumbersKeepTheirPointUnderACommaLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!set_comma_locale()) GTEST_SKIP() << "no locale with a decimal comma can be had";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");  // the locale really writes a comma
  EXPECT_EQ(format_record("(F7.3, 1P, E11.3, G14.6)", {1.5, 0.25, 5.5}), "  1.500  2.500E-01   5.50000    ");
  EXPECT_EQ(free_form({" value ", 2.5}), "  value 2.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace tolv

namespace tolv {
namespace {

// Layouts the engine never uses still give a line: stars where the field
// cannot hold the number, never an exception.
INSTANTIATE_TEST_SUITE_P(
    FieldsThatCannotHoldTheirForm, RecordFormat,
    ::testing::Values(
        Case{"(G3.1)", {5.5}, "***"},
        Case{"(G4.2)", {0.0}, "****"},
        Case{"(G1.0)", {-1.0e30}, "*"},
        Case{"(G5.1)", {5.5}, "*****"},
        Case{"(G6.1)", {5.5}, "6.    "},
        Case{"(90P,E12.3)", {1.5}, "************"},
        Case{"(5P,E12.3)", {1.5}, "************"},
        Case{"(4P,E12.3)", {1.5}, "   1500.E-03"},
        Case{"(I5.3)", {7}, "  007"},
        Case{"(I5.3)", {-7}, " -007"},
        Case{"(I3.3)", {-7}, "***"},
        Case{"(I4.0)", {0}, "    "},
        Case{"(I4.0)", {3}, "   3"}),
    layout_name);

TEST(RefusedLayout, NumbersAboveTheBoundsAreRefusedNotOverflowed) {
  for (const char* layout : {"(I4294967297)", "(2147483648(X), I2)", "(F10.101)", "(1001X)",
                             "((((((((((((((((((I1))))))))))))))))))",
                             "(1000(1000(1000(X))))", "(1000(1000()))"}) {
    const RecordLayout l(layout);
    EXPECT_FALSE(l.refusal().empty()) << layout;
    EXPECT_EQ(l.format({1}).rfind("*** record layout refused: ", 0), 0u) << layout;
  }
  EXPECT_TRUE(RecordLayout("(1X, 78(\"-\"))").refusal().empty());
  EXPECT_TRUE(RecordLayout("(2X, 1P, 3(G14.6, 1X), I5)").refusal().empty());
}

}  // namespace
}  // namespace tolv
