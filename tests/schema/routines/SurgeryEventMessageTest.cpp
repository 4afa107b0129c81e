/*
 * Tests SF_SS_ESBSMXT, a database function that renders a surgery and a row of the YJ_DFSSQD queue
 * as an HL7 v2 SIU message. Hl7Message parses the text that comes back, so a test can address
 * field n of the k-th segment with a given name and read its components unescaped. The fixture
 * builds a scheduled inpatient surgery with two items and a queue row, and message() calls the
 * function and parses the result. The tests cover the message structure, escaping, the trigger
 * event picked from the queue row and the surgery state, sex coding, and an application that has
 * no resources.
 */
#include "RoutineFixture.h"

#include <QStringList>

namespace routines_test {
namespace {

// An HL7 v2 message read back the way a receiving system reads it: segments
// by carriage return, fields by |, components by ^, escapes undone.
class Hl7Message {
public:
    explicit Hl7Message(const QString& text) {
        // The text is split on '|' before any unescaping, so an escaped delimiter in the data
        // stays inside its field. An unescaped carriage return in the data would open an extra
        // segment, which the escape test checks by counting segments.
        for (const QString& segment : text.split(QLatin1Char('\r'))) segments_ << segment.split(QLatin1Char('|'));
    }
    QStringList names() const {
        QStringList names;
        // split always returns at least one element, so index 0 exists even for an empty segment.
        for (const QStringList& segment : segments_) names << segment[0];
        return names;
    }
    // Field n of the occurrence-th segment called name, as sent; for MSH,
    // field 1 is the separator itself, so the split list is off by one.
    QString raw(const QString& name, int field, int occurrence = 1) const {
        for (const QStringList& segment : segments_) {
            // occurrence counts down on each matching segment. With occurrence 2, the first match
            // brings it to 1 and is skipped, and the second brings it to 0 and is returned.
            if (segment[0] != name || --occurrence > 0) continue;
            // For "MSH|^~\&|HIS", the split puts "^~\&" at index 1, which HL7 counts as MSH-2, so
            // raw("MSH", 2) reads index 1.
            const int index = name == QLatin1String("MSH") ? field - 1 : field;
            return segment.value(index);
        }
        // A missing segment gives marker text rather than an empty string, so a failed assertion
        // names the segment.
        return QStringLiteral("<no segment %1>").arg(name);
    }
    // Component c (1-based) of that field, unescaped.
    QString value(const QString& name, int field, int component = 1, int occurrence = 1) const {
        // Components are split on '^' before unescaping, so an escaped '^' stays within its
        // component. A component past the end gives an empty string.
        return unescaped(raw(name, field, occurrence).split(QLatin1Char('^')).value(component - 1));
    }

private:
    // Scans left to right, trying each escape at position i. A match emits the plain character and
    // skips the whole escape; otherwise one character is copied. Decoded text is never scanned
    // again, so "\E\F\" becomes "\F\", not "|".
    static QString unescaped(QString text) {
        const std::pair<const char*, const char*> escapes[] = {{"\\F\\", "|"}, {"\\S\\", "^"},    {"\\R\\", "~"},
                                                               {"\\T\\", "&"}, {"\\X0D\\", "\r"}, {"\\X0A\\", "\n"},
                                                               {"\\E\\", "\\"}};
        QString out;
        for (int i = 0; i < text.size();) {
            bool replaced = false;
            for (const auto& [escape, plain] : escapes) {
                if (text.mid(i).startsWith(QLatin1String(escape))) {
                    out += QLatin1String(plain);
                    // The escapes are ASCII, so their byte length equals their length in QChars.
                    i += int(qstrlen(escape));
                    replaced = true;
                    break;
                }
            }
            if (!replaced) out += text[i++];
        }
        return out;
    }
    QList<QStringList> segments_;
};

class SurgeryEventMessageTest : public RoutineFixture {
protected:
    // A scheduled inpatient surgery: two items, surgeon, anaesthetist,
    // theatre 3, table 2, on 2026-12-14 at 08:30.
    void addScheduledSurgery(std::int64_t surgery, const std::string& name = "李秀英") {
        // The requested start (20261213 10:00) differs from the theatre's planned start (20261214
        // 08:30), so the message shows which one it carries.
        exec("insert into SS_YW0000 (SSDH00, SSZT00, MZZYBZ, ZYHGHH, BRID00, XM0000, XB0000, CSRQ00, SQBQ00, SQCWH0,"
             " SQZD00, SQZDMC, SSKS00, SSJH00, SSTC00, YYSSRQ, YYSSSJ, SSQSRQ, SSQSSJ, SSYS00, SSYSXM, MZYS00, MZYSXM)"
             " values (:SSDH00, '2', '1', 'Z001', 5001, :XM0000, '女', '19800315', 201, '12', 'K35', '急性阑尾炎',"
             " 301, '3', 2, '20261213', '10:00:00', '20261214', '08:30:00', '2002', '李医生', '2101', '孙麻醉')",
             {{"SSDH00", Value(surgery)}, {"XM0000", Value(name)}});
        // Item ids are surgery*10+1 and +2, so surgery 42 gets 421 and 422.
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC) values (:ID, :SSDH00, 1, 9001, "
             "'阑尾切除术')",
             {{"ID", Value(surgery * 10 + 1)}, {"SSDH00", Value(surgery)}});
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC) values (:ID, :SSDH00, 0, 9002, "
             "'肠粘连松解术')",
             {{"ID", Value(surgery * 10 + 2)}, {"SSDH00", Value(surgery)}});
    }
    // YJDJH0 holds the surgery number. FSCJ00 is "Surgery_Arrage_Update" when change is '1' and
    // "Surgery_Arrage" otherwise, which the first test reads back in SCH-6.
    void queue(std::int64_t id, std::int64_t surgery, const std::string& kind, const std::string& change) {
        exec("insert into YJ_DFSSQD (ID0000, YJDJH0, XMZT00, FSBZ00, FSCJ00, JSXT00, CZBZ00)"
             " values (:ID0000, :YJDJH0, :XMZT00, '0', :FSCJ00, 'OAMS', :CZBZ00)",
             {{"ID0000", Value(id)},
              {"YJDJH0", Value(surgery)},
              {"XMZT00", Value(kind)},
              {"FSCJ00", Value(change == "1" ? "Surgery_Arrage_Update" : "Surgery_Arrage")},
              {"CZBZ00", Value(change)}});
    }
    Hl7Message message(std::int64_t surgery, std::int64_t queueId) {
        // The function returns null for an unknown surgery. EXPECT_FALSE records that without
        // stopping the test.
        const Value text = scalar("select SF_SS_ESBSMXT(:YJDJH0,:ID0000) from dual",
                                  {{"YJDJH0", Value(surgery)}, {"ID0000", Value(queueId)}});
        EXPECT_FALSE(text.isNull());
        return Hl7Message(text.asQString());
    }
};

TEST_F(SurgeryEventMessageTest, ANewScheduledSurgeryParsesBackIntoItsSegmentsAndFields) {
    addScheduledSurgery(42);
    queue(9, 42, "2", "0");
    const Hl7Message m = message(42, 9);

    // Two AIS for the two items, one AIL for the theatre, and two AIP for the surgeon and the
    // anaesthetist.
    EXPECT_EQ(m.names(), (QStringList{"MSH", "SCH", "PID", "PV1", "RGS", "AIS", "AIS", "AIL", "AIP", "AIP"}));
    // Read raw: value() would split at the '^' and return an empty first component.
    EXPECT_EQ(m.raw("MSH", 2), "^~\\&");
    EXPECT_EQ(m.value("MSH", 3), "HIS");
    EXPECT_EQ(m.value("MSH", 5), "OAMS");
    // MSH-7 comes from the fixed server clock.
    EXPECT_EQ(m.value("MSH", 7), "20261213093000");
    EXPECT_EQ(m.raw("MSH", 9), "SIU^S12^SIU_S12");
    // The control id in MSH-10 is the queue row's id.
    EXPECT_EQ(m.value("MSH", 10), "9");
    EXPECT_EQ(m.value("MSH", 12), "2.5");
    EXPECT_EQ(m.value("MSH", 18), "UNICODE UTF-8");

    EXPECT_EQ(m.value("SCH", 1), "42");
    EXPECT_EQ(m.value("SCH", 6), "Surgery_Arrage");
    EXPECT_EQ(m.value("SCH", 7, 2), "急性阑尾炎");
    EXPECT_EQ(m.value("SCH", 11, 4), "20261214083000");  // the theatre's planned start, not the requested one
    EXPECT_EQ(m.value("SCH", 25), "Booked");

    EXPECT_EQ(m.value("PID", 3, 1), "5001");
    EXPECT_EQ(m.value("PID", 3, 5), "PI");
    EXPECT_EQ(m.value("PID", 5), "李秀英");
    EXPECT_EQ(m.value("PID", 7), "19800315");
    EXPECT_EQ(m.value("PID", 8), "F");
    EXPECT_EQ(m.value("PV1", 2), "I");
    EXPECT_EQ(m.value("PV1", 3, 3), "12");
    EXPECT_EQ(m.value("PV1", 19), "Z001");

    EXPECT_EQ(m.raw("RGS", 2), "A");
    EXPECT_EQ(m.raw("AIS", 3, 1), "9001^阑尾切除术");
    EXPECT_EQ(m.raw("AIS", 3, 2), "9002^肠粘连松解术");
    // Field 1 of the first AIS, read from its second component.
    EXPECT_EQ(m.value("AIS", 1, 1, 2), "2");
    EXPECT_EQ(m.value("AIS", 4, 1, 2), "20261214083000");
    EXPECT_EQ(m.raw("AIL", 3), "301^3^2");
    EXPECT_EQ(m.raw("AIP", 3, 1), "2002^李医生");
    EXPECT_EQ(m.value("AIP", 4, 1, 1), "SUR");
    EXPECT_EQ(m.raw("AIP", 3, 2), "2101^孙麻醉");
    EXPECT_EQ(m.value("AIP", 4, 1, 2), "ANE");
}

TEST_F(SurgeryEventMessageTest, DelimitersAndLineBreaksInTheDataAreEscaped) {
    const std::string name = "王|小^明~&\\";
    addScheduledSurgery(42, name);
    exec("update SS_YW0000 set SQZDMC=:D where SSDH00=42", {{"D", Value("阑尾炎\r\n穿孔")}});
    queue(9, 42, "2", "0");
    const Hl7Message m = message(42, 9);

    EXPECT_EQ(m.names().size(), 10);  // the line break opened no segment
    // Each delimiter in the name becomes its escape, and so does the escape character itself.
    EXPECT_EQ(m.raw("PID", 5), "王\\F\\小\\S\\明\\R\\\\T\\\\E\\");
    EXPECT_EQ(m.value("PID", 5), QString::fromStdString(name));
    EXPECT_EQ(m.value("PID", 7), "19800315");  // the fields after the name stay in place
    EXPECT_EQ(m.value("SCH", 7, 2), "阑尾炎\r\n穿孔");
}

TEST_F(SurgeryEventMessageTest, TheQueueRowAndTheSurgeryStateChooseTheTriggerEvent) {
    struct Case {
        const char* name;
        const char* kind;    // XMZT00 of the queue row; nullptr: no queue row
        const char* change;  // CZBZ00
        const char* state;   // SSZT00
        const char* messageType;
        const char* action;
        const char* status;
    };
    const Case cases[] = {
        {"scheduled for the first time", "2", "0", "2", "SIU^S12^SIU_S12", "A", "Booked"},
        {"scheduled again after a sent event", "2", "1", "2", "SIU^S13^SIU_S13", "U", "Booked"},
        {"registered after a sent event", "4", "1", "4", "SIU^S14^SIU_S14", "U", "Complete"},
        {"cancelled", "3", "1", "3", "SIU^S15^SIU_S15", "D", "Cancelled"},
        {"a cancelled surgery whatever the row says", "2", "1", "3", "SIU^S15^SIU_S15", "D", "Cancelled"},
        {"no queue row", nullptr, nullptr, "2", "SIU^S12^SIU_S12", "A", "Booked"},
    };
    std::int64_t surgery = 100;
    // Surgeries are 101 to 106, and each queue row's id equals its surgery number. The update
    // replaces the '2' set by addScheduledSurgery. The fifth case shows that state '3' wins over a
    // kind '2' row; the last shows that without a row, the new-booking event is sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addScheduledSurgery(++surgery);
        exec("update SS_YW0000 set SSZT00=:S where SSDH00=:N", {{"S", Value(c.state)}, {"N", Value(surgery)}});
        if (c.kind != nullptr) queue(surgery, surgery, c.kind, c.change);
        const Hl7Message m = message(surgery, surgery);
        EXPECT_EQ(m.raw("MSH", 9), c.messageType);
        EXPECT_EQ(m.raw("RGS", 2), c.action);
        EXPECT_EQ(m.raw("AIS", 2), c.action);
        EXPECT_EQ(m.value("SCH", 25), c.status);
    }
}

TEST_F(SurgeryEventMessageTest, SexIsCodedAsHl7AdministrativeSex) {
    addScheduledSurgery(42);
    queue(9, 42, "2", "0");
    // The same surgery is updated and rendered again on each pass. Any value other than the two
    // listed, empty included, becomes 'U'.
    for (const auto& [stored, coded] : {std::pair{"男", "M"}, {"女", "F"}, {"未知", "U"}, {"", "U"}}) {
        exec("update SS_YW0000 set XB0000=:XB where SSDH00=42", {{"XB", Value(stored)}});
        EXPECT_EQ(message(42, 9).value("PID", 8), coded) << stored;
    }
}

TEST_F(SurgeryEventMessageTest, AnApplicationWithoutTheatreOrStaffHasNoSuchResources) {
    // The surgery has no theatre, staff or items. MZZYBZ '2' gives PV1-2 'O', where the '1' of
    // addScheduledSurgery gives 'I'.
    exec("insert into SS_YW0000 (SSDH00, SSZT00, MZZYBZ, XM0000, YYSSRQ, YYSSSJ) values (43, '0', '2', '张三',"
         " '20261214', '10:00:00')");
    // No queue row with id 1 exists, so the message is built from the surgery alone.
    const Hl7Message m = message(43, 1);
    EXPECT_EQ(m.names(), (QStringList{"MSH", "SCH", "PID", "PV1", "RGS"}));
    EXPECT_EQ(m.value("SCH", 11, 4), "20261214100000");  // the requested start
    EXPECT_EQ(m.value("PV1", 2), "O");
}

TEST_F(SurgeryEventMessageTest, AnUnknownSurgeryHasNoMessage) {
    // Surgery 43 is never inserted here.
    EXPECT_TRUE(scalar("select SF_SS_ESBSMXT(43,9) from dual").isNull());
}

}  // namespace
}  // namespace routines_test
