// Text echoed from input is safe to print: controls escaped, CSV fields
// quoted.
#include <gtest/gtest.h>

#include "common/text_util.h"

using namespace velmora;

TEST(TextUtil, ControlsAreEscapedAndCsvFieldsQuoted) {
    EXPECT_EQ(EscapeControls("Z\xC3\xBCrich \x1b[31mred\r\n"), "Z\xC3\xBCrich \\x1B[31mred\\x0D\\x0A");
    EXPECT_EQ(CsvField("plain"), "plain");
    EXPECT_EQ(CsvField("4,=cmd|x"), "\"4,=cmd|x\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
}
