/*
 * Feeds parseHostMessage the text messages a module sends to the host and checks which verb and
 * fields it extracts. Each message is a verb, an '@', then comma-separated fields whose meaning
 * depends on the verb. One table case sets every field, with empty text or 0 meaning the field is
 * not set. A separate test checks that a version reply is kept whole.
 */
#include "host/HostMessage.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// The expected result of one case: text fields are compared after UTF-8 decoding, and handles are
// unsigned 64-bit.
struct ParseCase {
    const char* text;
    HostVerb verb;
    const char* action;
    const char* param;
    std::uint64_t panel;
    std::uint64_t form;
    const char* caption;
    const char* url;
};

// Prints only the message text when a parameterised case fails.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }

class HostMessageParsing : public testing::TestWithParam<ParseCase> {};

TEST_P(HostMessageParsing, ReadsVerbAndArguments)
{
    const ParseCase& c = GetParam();
    // UTF-8 decoding is needed because some captions are Chinese.
    const HostMessage message = parseHostMessage(QString::fromUtf8(c.text));
    EXPECT_EQ(message.verb, c.verb) << c.text;
    EXPECT_EQ(message.action, QString::fromUtf8(c.action)) << c.text;
    EXPECT_EQ(message.param, QString::fromUtf8(c.param)) << c.text;
    EXPECT_EQ(message.panelHandle, c.panel) << c.text;
    EXPECT_EQ(message.formHandle, c.form) << c.text;
    EXPECT_EQ(message.caption, QString::fromUtf8(c.caption)) << c.text;
    EXPECT_EQ(message.url, QString::fromUtf8(c.url)) << c.text;
}

// As the cases show, both close-page verbs take the action from the third field, while
// CLOSEMAINFORMACTIVEPAGE reads that field as a panel handle. NEWDLLCONTAINERFORM reads panel and
// form handles. A caption keeps its commas after the third field, and a browser URL stops at the
// first comma. Of the malformed cases, "@,x" still fills the parameter while the verb stays
// Unknown.
INSTANTIATE_TEST_SUITE_P(
    Verbs, HostMessageParsing,
    testing::Values(
        // The parameter keeps its commas: only the first comma separates.
        ParseCase{"OPENDLLFORMBYACTION@ACT_SS_SSAP,a,b", HostVerb::OpenAction, "ACT_SS_SSAP", "a,b", 0, 0, "", ""},
        ParseCase{"OPENDLLFORMBYACTION@ACT_GGMK_WEBBROWSER,<URLSTR>http://h/x</URLSTR>", HostVerb::OpenAction,
                  "ACT_GGMK_WEBBROWSER", "<URLSTR>http://h/x</URLSTR>", 0, 0, "", ""},
        ParseCase{"OPENDLLFORMBYACTION@ACT_SS_SSAP", HostVerb::OpenAction, "ACT_SS_SSAP", "", 0, 0, "", ""},
        ParseCase{"CLOSEMAINFORMACTIVEPAGEEX@DLL_SS_TALO.so,None,ACT_SS_XMWH", HostVerb::CloseActionPage,
                  "ACT_SS_XMWH", "", 0, 0, "", ""},
        ParseCase{"CLOSEDLLACTIVEFORM@DLL_SS_TALO.so,None,ACT_GGMK_WEBBROWSER", HostVerb::CloseActionPage,
                  "ACT_GGMK_WEBBROWSER", "", 0, 0, "", ""},
        ParseCase{"CLOSEMAINFORMACTIVEPAGE@DLL_SS_TALO.so,TfrmSS_Ssap,4194321", HostVerb::FormDestroyed, "", "",
                  4194321, 0, "", ""},
        ParseCase{"NEWDLLCONTAINERFORM@DLL_SS_TALO.so,TfrmSS_Ssap,4194321,4194400", HostVerb::FormCreated, "", "",
                  4194321, 4194400, "", ""},
        ParseCase{"CHANGEACTIVEPAGECAPTION@DLL_SS_TALO.so,None,ACT_SS_SSAP,安排,第二页", HostVerb::RetitlePage, "",
                  "", 0, 0, "安排,第二页", ""},
        ParseCase{"OPENCHROMEBROWSER@http://emr/view?pid=7", HostVerb::OpenBrowser, "", "", 0, 0, "",
                  "http://emr/view?pid=7"},
        ParseCase{"OPENCHROMEBROWSER@http://emr/view,extra", HostVerb::OpenBrowser, "", "", 0, 0, "",
                  "http://emr/view"},
        // Malformed: unknown verb, no '@', missing or non-numeric handles, empty action.
        ParseCase{"SOMETHINGELSE@x", HostVerb::Unknown, "", "", 0, 0, "", ""},
        ParseCase{"OPENDLLFORMBYACTION", HostVerb::Unknown, "", "", 0, 0, "", ""},
        ParseCase{"OPENDLLFORMBYACTION@,x", HostVerb::Unknown, "", "x", 0, 0, "", ""},
        ParseCase{"NEWDLLCONTAINERFORM@F,TfrmX,abc,1", HostVerb::Unknown, "", "", 0, 0, "", ""},
        ParseCase{"CLOSEMAINFORMACTIVEPAGEEX@F,None", HostVerb::Unknown, "", "", 0, 0, "", ""}));

// Everything after the '@' is kept as the version text, including its comma and an empty element.
TEST(HostMessageParsing, VersionReplyKeepsItsFields)
{
    const QString fields = QStringLiteral("<DllDBVerNo>CSBB</DllDBVerNo><DllFileVerNo></DllFileVerNo>"
                                          "<DllFileSysId>E</DllFileSysId><DllOperateParm>x,y</DllOperateParm>");
    const HostMessage message = parseHostMessage(QStringLiteral("GETDLLFILEVERSION@") + fields);
    EXPECT_EQ(message.verb, HostVerb::ModuleVersion);
    // The text is compared whole, so the fields are not split on commas as in other verbs.
    EXPECT_EQ(message.version, fields);
}

}  // namespace
}  // namespace host
