/*
 * Exercises NotifySurgeryEvent and ResendSurgeryEvent against surgery 42 of department 301, with
 * the settings pointed at a LoopbackSoapServer. A call works in a fixed order. It queues or reuses
 * a row in YJ_DFSSQD, builds the HL7 text with SF_SS_ESBSMXT and sends it through ServiceApply.
 * When the bus answers, it logs the exchange in YJ_ESBRZ0 and writes the outcome back to the queue
 * row. The tests read the result kind, the queue row's columns (FSBZ00 is 1 when sent, 2 when
 * failed and 0 when unsent), the log rows and the surgery row. settings.busAndDepartments joins
 * the bus address and the department list with "|".
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/interfaces/WebServices/SurgeryEventNotification.h"
#include "platform/text/Gbk.h"
#include "tests/support/LoopbackSoapServer.h"

#include <QTcpServer>

namespace {

using test_support::LoopbackSoapServer;

// Prefix put before the reason for faults, refused connections and timeouts. An "error:" answer
// uses its own prefix instead.
const QString kSendFailure = QStringLiteral("发送ESB消息异常！错误信息如下：");

// Surgery 42, scheduled by the theatre (301), and a bus on the loopback
// interface that takes the theatre's events.
class SurgeryEventNotification : public SchemaModuleFixture {
protected:
    // Installs a TDLLDM over the fixture's database so the notification's SQL runs there. Then it
    // seeds the surgery and sends events only for department 301, which is the surgery's SSKS00.
    SurgeryEventNotification() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        exec("insert into SS_YW0000 (SSDH00, SSZT00, MZZYBZ, ZYHGHH, BRID00, XM0000, XB0000, CSRQ00, SSKS00, SSJH00,"
             " SSTC00, SSQSRQ, SSQSSJ) values (42, '2', '1', 'Z001', 5001, '王小明', '男', '19800115', 301, '3', 1,"
             " '20261214', '08:30:00')");
        // The seeded surgery is committed before any notification statement runs.
        db->commit();
        // Format is "<address>|<departments>". OnlyTheListedDepartmentsSendEvents shows how
        // entries are matched.
        settings.busAndDepartments = bus.url().toString() + QStringLiteral("|301,302");
        // The timeout case expects this to show in its reason as "within 0.5 s".
        settings.timeoutMs = 500;
    }
    // The data module was built on db.get(), so it is dropped here before the fixture's database
    // goes away.
    ~SurgeryEventNotification() override { Module().dataModule.reset(); }

    // The kind becomes the queue row's XMZT00, as the expected rows with 2, 3 and 4 show.
    SurgeryEventResult notify(const QString& kind = QStringLiteral("2")) {
        return NotifySurgeryEvent(42, kind, settings, who);
    }
    // The queue rows: ID0000|XMZT00|FSBZ00|FSCJ00|JSXT00|CZBZ00|BZ0000
    std::string queue() {
        // Each row's columns are joined by "|" and end with a newline. A NULL BZ0000 leaves
        // nothing after the last "|".
        return test_support::rowsOf(
            *db, "select ID0000,XMZT00,FSBZ00,FSCJ00,JSXT00,CZBZ00,BZ0000 from YJ_DFSSQD order by ID0000");
    }
    std::string surgery() {
        // Snapshot of the surgery's own columns, compared before and after each failure to show
        // that notifying leaves the surgery unchanged.
        return text("select SSZT00||'|'||SSJH00||'|'||SSTC00||'|'||SSQSRQ||'|'||XM0000 from SS_YW0000 where SSDH00=42");
    }
    // Only exchanges where the bus answered add a row here.
    int logged() { return int(scalar("select count(*) from YJ_ESBRZ0").asInt()); }

    LoopbackSoapServer bus;
    SurgeryEventSettings settings;
    // Operator 1001 is what ends up in the log's CZY000.
    SessionValues who{1001, 301, QStringLiteral("E")};
};

// The happy path checks the queue row, the exact SOAP call and the log row for one accepted event.
TEST_F(SurgeryEventNotification, AnAcceptedAnswerMarksTheRowSentAndLogsTheExchange) {
    // An HL7 acknowledgement whose MSA segment carries AA, which the notification treats as
    // accepted.
    const QString answer = QStringLiteral("MSH|^~\\&|OAMS||HIS||20261213093001||ACK|1|P|2.5\rMSA|AA|1");
    bus.answerResult(answer);
    const SurgeryEventResult result = notify();

    EXPECT_EQ(result.kind, SurgeryEventResult::Accepted);
    // The first queued row gets ID 1, and that ID is passed on to SF_SS_ESBSMXT.
    EXPECT_EQ(result.queueId, 1);
    // The row reads ID 1, state 2 (the kind), FSBZ00 1 (sent) and FSCJ00 Surgery_Arrage for a
    // first event. JSXT00 is OAMS, CZBZ00 is 0 (not an update) and BZ0000 is empty.
    EXPECT_EQ(queue(), "1|2|1|Surgery_Arrage|OAMS|0|\n");

    ASSERT_EQ(bus.requests.size(), 1u);
    // SOAPAction is the bus namespace, "/" and the operation, wrapped in double quotes.
    EXPECT_EQ(bus.requests[0].headers.value("soapaction"), "\"urn:his:integration-bus/ServiceApply\"");
    const LoopbackSoapServer::Call call = LoopbackSoapServer::parseCall(bus.requests[0].body);
    // The expected content comes from the same database function with surgery 42 and queue row 1,
    // so the HL7 is not rebuilt here.
    const QString message = QString::fromStdString(text("select SF_SS_ESBSMXT(42,1) from dual"));
    // A first event goes out as SIU^S12. Later updates use S14 and S15.
    EXPECT_TRUE(message.startsWith(QStringLiteral("MSH|^~\\&|HIS|SS|OAMS||20261213093000||SIU^S12^SIU_S12|1|")));
    // The default binding sends these five parameters in this order. Mode one adds reSend.
    const std::vector<std::pair<QString, QString>> parameters = {{"messageName", ""},
                                                                 {"messageContent", message},
                                                                 {"messageType", "HL7"},
                                                                 {"targetMessageName", ""},
                                                                 {"systemName", "HIS"}};
    EXPECT_EQ(call.operation, QStringLiteral("ServiceApply"));
    EXPECT_EQ(call.parameters, parameters);

    // The log row ties together queue ID 1, surgery 42, operator 1001, kind 2, the queue table as
    // source, and the receiving system.
    EXPECT_EQ(text("select ID0000||'|'||YJDJH0||'|'||CZY000||'|'||CZLX00||'|'||XXLYB0||'|'||JSXT00 from YJ_ESBRZ0"),
              "1|42|1001|2|YJ_DFSSQD|OAMS");
    // The sent and received texts are both stored verbatim.
    EXPECT_EQ(scalar("select FSXX00 from YJ_ESBRZ0").asQString(), message);
    EXPECT_EQ(scalar("select JSXX00 from YJ_ESBRZ0").asQString(), answer);
}

// Each failure gets its own queue row marked 2 with the reason in BZ0000. Only failures where the
// bus actually answered add a log row.
TEST_F(SurgeryEventNotification, EveryFailureMarksTheRowFailedWithItsReasonAndLeavesTheSurgery) {
    // Binding to port 0 and then closing gives a local address that refuses connections.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const QString refusingAddress = QStringLiteral("http://127.0.0.1:%1/bus").arg(closed.serverPort());
    closed.close();
    // Each 错 counts two GBK bytes, so 400 of them (800 bytes) can never fit. The loop then chops
    // one character at a time until the GBK length of prefix plus fault is at most 500.
    const QString longFault(400, QChar(u'错'));
    QString longStored = kSendFailure + longFault;
    while (platform::text::gbkLength(longStored.toStdString()) > 500) longStored.chop(1);

    // arrange changes the bus's reply or the settings just before that case's call.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString stored;  // BZ0000; a trailing "*" matches any rest
        bool logged;     // the bus answered: the exchange is logged
    };
    const std::vector<Case> cases = {
        {"a fault, its quotes and markup stored as they are",
         [&] { bus.answerFault(QStringLiteral("消息'无效' <MSH> \"x\"")); },
         kSendFailure + QStringLiteral("消息'无效' <MSH> \"x\""), false},
        {"an answer without |AA| and without error:", [&] { bus.answerResult(QStringLiteral("MSA|AE|1")); }, {}, true},
        {"an error: answer keeps its text up to the message's end",
         [&] { bus.answerResult(QStringLiteral("<NS2:Message>error:病人'不存在' <PID></NS2:Message>")); },
         QStringLiteral("返回错误信息：病人'不存在' <PID>"), true},
        {"a refused connection", [&] { settings.busAndDepartments = refusingAddress + QStringLiteral("|301"); },
         kSendFailure + refusingAddress + QStringLiteral(": Connection refused"), false},
        {"no answer within the timeout",
         [&] {
             // A Silent reply never answers, so the 500 ms timeout fires.
             bus.respond = [](const auto&) { return LoopbackSoapServer::Reply{LoopbackSoapServer::Reply::Silent}; };
         },
         kSendFailure + QStringLiteral("no answer from ") + bus.url().toString() + QStringLiteral(" within 0.5 s"),
         false},
        {"a reason longer than the column is cut to fit", [&] { bus.answerFault(longFault); }, longStored, false},
    };
    // Taken once. Every case must leave the surgery exactly as seeded.
    const std::string before = surgery();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset every iteration because the refused-connection case replaces the address.
        settings.busAndDepartments = bus.url().toString() + QStringLiteral("|301");
        // Counted per case, since earlier cases that got an answer have already logged.
        const int logsBefore = logged();
        c.arrange();
        const SurgeryEventResult result = notify();

        EXPECT_EQ(result.kind, SurgeryEventResult::Failed);
        EXPECT_EQ(result.error, c.stored);
        // A failed row is not reused, so each case reads back its own row by ID.
        const Value id(result.queueId);
        EXPECT_EQ(text("select FSBZ00 from YJ_DFSSQD where ID0000=:ID", {{"ID", id}}), "2");
        EXPECT_EQ(scalar("select BZ0000 from YJ_DFSSQD where ID0000=:ID", {{"ID", id}}).asQString(), c.stored);
        // A log row is added only when the bus answered: the AE answer and the "error:" answer.
        EXPECT_EQ(logged(), logsBefore + (c.logged ? 1 : 0));
        EXPECT_EQ(surgery(), before);
    }
}

// The send succeeds, but the write-back that marks the row sent fails. The row must still end up
// failed, with the write-back's reason.
TEST_F(SurgeryEventNotification, AFailedAcknowledgementMarksTheRowThroughItsWriteBack) {
    // The failure is armed only once the request arrives, so the statements run before sending are
    // unaffected.
    bus.respond = [this](const LoopbackSoapServer::Request& request) {
        // After the answer: the log insert, then the acknowledgement's update.
        db->failStatementAfter(2, "ORA-20001: 回写失败");
        return LoopbackSoapServer::Reply{
            LoopbackSoapServer::Reply::Answer, 200,
            LoopbackSoapServer::resultEnvelope(LoopbackSoapServer::parseCall(request.body).operation,
                                               QStringLiteral("MSA|AA|1"))};
    };
    const SurgeryEventResult result = notify();
    EXPECT_EQ(result.kind, SurgeryEventResult::Failed);
    // The reason names the write-back procedure and carries the database error. FSBZ00 is 2 even
    // though the bus accepted the message.
    EXPECT_EQ(queue(), "1|2|2|Surgery_Arrage|OAMS|0|发送成功后状态回写(执行过程SP_YJ_ESPFSJLBF)异常！错误信息如下：ORA-"
                       "20001: 回写失败\n");
    // The log insert ran before the failing statement, and its row remains.
    EXPECT_EQ(logged(), 1);
}

// Only the "<address>|<departments>" form with department 301 listed, or Y, sends anything. Every
// other setting returns NotConfigured and queues no row.
TEST_F(SurgeryEventNotification, OnlyTheListedDepartmentsSendEvents) {
    bus.answerResult(QStringLiteral("MSA|AA|1"));
    const QString address = bus.url().toString();
    struct Case {
        QString setting;
        bool sends;
    };
    // "N" and a bare address have no department list. "3011,30" shows entries are compared whole,
    // not as substrings. Lowercase "y" does not mean all. Spaces around entries are ignored.
    const Case cases[] = {
        {QStringLiteral("N"), false},
        {address, false},
        {address + QStringLiteral("|302"), false},
        {address + QStringLiteral("|3011,30"), false},
        {address + QStringLiteral("|y"), false},
        {address + QStringLiteral("| 302 , 301 "), true},
        {address + QStringLiteral("|Y"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        settings.busAndDepartments = c.setting;
        const std::size_t requestsBefore = bus.requests.size();
        const std::string queueBefore = queue();
        const SurgeryEventResult result = notify();
        EXPECT_EQ(result.kind, c.sends ? SurgeryEventResult::Accepted : SurgeryEventResult::NotConfigured);
        EXPECT_EQ(bus.requests.size(), requestsBefore + (c.sends ? 1 : 0));
        // NotConfigured stops before any queue row is written.
        if (!c.sends) EXPECT_EQ(queue(), queueBefore);
    }
}

// The first event sent decides that later events are updates. An unsent row already waiting is
// sent instead of a new one being inserted.
TEST_F(SurgeryEventNotification, AfterASentEventTheNextIsAnUpdateAndAnUnsentRowIsReused) {
    bus.answerResult(QStringLiteral("MSA|AE|1"));
    // Row 1 ends failed. Since nothing has been sent yet, the next event is still a first
    // arrangement.
    notify();  // failed: nothing was sent yet
    bus.answerResult(QStringLiteral("MSA|AA|1"));
    // Row 2 is a new row rather than a reuse of failed row 1, and it is the first one sent, so
    // CZBZ00 stays 0.
    notify();
    // After a sent row, kind 4 becomes row 3 with FSCJ00 Surgery_Arrage_Update and CZBZ00 1.
    notify(QStringLiteral("4"));
    EXPECT_EQ(queue(), "1|2|2|Surgery_Arrage|OAMS|0|\n"
                       "2|2|1|Surgery_Arrage|OAMS|0|\n"
                       "3|4|1|Surgery_Arrage_Update|OAMS|1|\n");
    // requests[2] is the third request, because the failed first event was still sent. An update
    // goes out as SIU^S14.
    EXPECT_TRUE(LoopbackSoapServer::parseCall(bus.requests[2].body)
                    .parameters[1]
                    .second.contains(QStringLiteral("SIU^S14^SIU_S14")));

    // A row another step left unsent is sent, not a new one.
    exec("insert into YJ_DFSSQD (ID0000, YJDJH0, XMZT00, FSBZ00, FSCJ00, JSXT00, CZBZ00)"
         " values (10, 42, '3', '0', 'Surgery_Arrage_Update', 'OAMS', '1')");
    // Row 10 has FSBZ00 0, so it is the pending row the next call should pick up.
    db->commit();
    // The call sends row 10, and the table still holds 4 rows (3 earlier plus this one).
    EXPECT_EQ(notify().queueId, 10);
    EXPECT_EQ(text("select count(*) from YJ_DFSSQD"), "4");
    // The message is S15 even though this call's kind is 2. It follows the reused row, whose
    // XMZT00 is 3.
    EXPECT_TRUE(LoopbackSoapServer::parseCall(bus.requests[3].body)
                    .parameters[1]
                    .second.contains(QStringLiteral("SIU^S15^SIU_S15")));
}

// A bindingMode whose first field is 1 selects the six-parameter binding. With this setting reSend
// goes out empty.
TEST_F(SurgeryEventNotification, ModeOneUsesTheSecondBindingWithItsResendParameter) {
    bus.answerResult(QStringLiteral("MSA|AA|1"));
    settings.bindingMode = QStringLiteral("1|0");
    EXPECT_EQ(notify().kind, SurgeryEventResult::Accepted);
    const LoopbackSoapServer::Call call = LoopbackSoapServer::parseCall(bus.requests[0].body);
    ASSERT_EQ(call.parameters.size(), 6u);
    EXPECT_EQ(call.parameters[5], (std::pair<QString, QString>{"reSend", ""}));
}

// For surgery 77 the row is queued first. No message can be built from it, so the bus gets no
// request and the row stays unsent.
TEST_F(SurgeryEventNotification, AnUnknownSurgeryQueuesARowButSendsNothing) {
    bus.answerResult(QStringLiteral("MSA|AA|1"));
    const SurgeryEventResult result = NotifySurgeryEvent(77, QStringLiteral("2"), settings, who);
    EXPECT_EQ(result.kind, SurgeryEventResult::NoMessage);
    EXPECT_TRUE(bus.requests.empty());
    EXPECT_EQ(text("select FSBZ00 from YJ_DFSSQD where YJDJH0=77"), "0");
}

// A resend picks the latest failed row of the surgery and sends it again. With no failed row it
// returns NothingFailed.
TEST_F(SurgeryEventNotification, AResendSendsTheLatestFailedRowAgain) {
    EXPECT_EQ(ResendSurgeryEvent(42, settings, who).kind, SurgeryEventResult::NothingFailed);
    bus.answerFault(QStringLiteral("总线维护中"));
    // The fault fails row 1 with kind 3 and adds no log row.
    notify(QStringLiteral("3"));
    bus.answerResult(QStringLiteral("MSA|AA|1"));

    // The resend updates row 1 in place, so the queue holds one row, now marked sent.
    const SurgeryEventResult result = ResendSurgeryEvent(42, settings, who);
    EXPECT_EQ(result.kind, SurgeryEventResult::Accepted);
    EXPECT_EQ(queue(), "1|3|1|Surgery_Arrage|OAMS|0|\n");
    // The single log row has CZLX00 3, taken from the resent row's kind rather than from a new
    // call.
    EXPECT_EQ(text("select CZLX00 from YJ_ESBRZ0"), "3");
}

// The module as the host loads it: the settings from the host record's
// system parameters and configuration, the department from the session.
TEST_F(SurgeryEventNotification, ThroughTheSessionTheHostsSettingsAndDepartmentApply) {
    // Dropped so that show() sets up the module the way the host does.
    Module().dataModule.reset();
    bus.answerResult(QStringLiteral("MSA|AA|1"));
    host.setOperator(1007, QStringLiteral("1007"), QStringLiteral("赵护士"));
    host.setDepartment(301, QStringLiteral("手术室"));
    // SS_ESBFWDZKS carries the same "<address>|<departments>" value as busAndDepartments.
    host.addSystemParameter(QStringLiteral("SS_ESBFWDZKS"), bus.url().toString() + QStringLiteral("|301"));
    host.addConfiguration(QStringLiteral("WEBSERVICE"), QStringLiteral("TIMEOUT"), 2);
    // Loads the module through this action, which reads the host's parameters, configuration and
    // session.
    ASSERT_TRUE(show(QStringLiteral("ACT_SS_SSSQ")));

    // The two-argument form takes its settings from SurgeryEventSettings::Current() and the
    // operator from the session.
    EXPECT_EQ(NotifySurgeryEvent(42, QStringLiteral("2")).kind, SurgeryEventResult::Accepted);
    EXPECT_EQ(text("select FSBZ00 from YJ_DFSSQD where YJDJH0=42"), "1");
    // The operator is the host's 1007, not the fixture's 1001.
    EXPECT_EQ(text("select CZY000 from YJ_ESBRZ0"), "1007");
    // WEBSERVICE/TIMEOUT is given in seconds: 2 becomes 2000 ms.
    EXPECT_EQ(SurgeryEventSettings::Current().timeoutMs, 2000);
}

}  // namespace
