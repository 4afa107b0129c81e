// The patient's certificate asked when a prescription with narcotic drugs is
// saved: the dialog's format rule, and the write-back by SS_DMJCFSFGXBRZJBH
// inside the save's transaction, refusals writing nothing.

#include "../../common/CommonSessionFixture.h"

#include "module/charging/Sscfhj/NarcoticCertificate.h"
#include "module/charging/Sscfhj/NarcoticDialogs.h"
#include "module/charging/Sscfhj/UnitSS_DMQR00.h"
#include "module/framework/Writing/Outcome.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// An 18-character number that passes the identity-card format check. The write-back and dialog
// tests use it as the accepted identity number.
const char* const kValidId = "11010519491231002X";

// Patients 61 (王五) and 62 (赵六), neither with a certificate number.
class NarcoticCertificate : public CommonSessionFixture {
protected:
    // Both patients are committed before any test runs. The write-back then runs in its own
    // transaction against rows that already exist, and a rolled-back save can only return them to
    // this state.
    NarcoticCertificate() {
        exec("insert into BM_BRXXB0 (BRID00, BRXM00) values (61, '王五')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00) values (62, '赵六')");
        db->commit();
    }

    // The host record points into its builder, which therefore lives on.
    void setWriteBack(const char* value) {
        // The builder is kept in the member `record` rather than in a local because the record
        // handed to `Module()` points into it. It must stay alive for as long as `hostRecord` is
        // read.
        record = std::make_unique<platform::host::HostRecordBuilder>();
        // A null value adds no parameter at all. The settings test uses this for "the setting is
        // not present", which behaves like "1".
        if (value) record->addSystemParameter(QStringLiteral("SS_DMJCFSFGXBRZJBH"), QString::fromLatin1(value));
        Module().hostRecord = record->record();
    }

    // The write-back inside a transaction, as the save runs it;
    // saveFailsLater fails the save after a successful write-back.
    writing::Outcome save(const QString& kind, const QString& number, bool saveFailsLater = false) {
        // The write-back for patient 61 runs inside `writing::InTransaction`, so a Failure
        // returned after it also undoes what it wrote. `ASaveFailingAfterTheWriteBackTakesItBack`
        // relies on this.
        return writing::InTransaction([&] {
            const writing::Check written = WriteNarcoticCertificate(61, kind, number, false);
            // A refused check becomes the transaction's Failure. The settings test still expects
            // the outcome's error to stay empty, because the check itself has already shown its
            // message.
            if (!written.ok()) return writing::Outcome::Failure(written.message);
            if (saveFailsLater) return writing::Outcome::Failure(QStringLiteral("调用处方存储过程出错"));
            return writing::Outcome::Success();
        });
    }

    // Kind and number are read as one string, "kind/number", with '-' standing in for a null
    // number. A row reset to (身份证, null) therefore reads "身份证/-".
    std::string certificate(int patient) {
        return text("select BRZJLX || '/' || nvl(BRZJBH, '-') from BM_BRXXB0 where BRID00 = :BRID00",
                    {{"BRID00", Value(patient)}});
    }

    std::unique_ptr<platform::host::HostRecordBuilder> record;
};

// An expected message of "" means the number is accepted. Surrounding spaces are trimmed: the
// padded 18-character number passes, 15 characters pass, and 17 characters or empty fail. Any
// other kind accepts non-blank text but refuses blanks with its own kind-specific message.
TEST_F(NarcoticCertificate, AnIdentityCardNumberHas15Or18CharactersAndOtherKindsAnyText) {
    const struct {
        const char* kind;
        const char* number;
        const char* message;  // "": accepted
    } cases[] = {
        {"身份证", " 11010519491231002X ", ""},
        {"身份证", "110105491231002", ""},
        {"身份证", "11010519491231002", "身份证号格式有误"},
        {"身份证", "", "身份证号格式有误"},
        {"护照", "E12345678", ""},
        {"护照", "  ", "护照号格式有误"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckNarcoticCertificate(QString::fromUtf8(c.kind), QString::fromUtf8(c.number)).message,
                  QString::fromUtf8(c.message))
            << c.kind << " " << c.number;
    // The identity card must come first in the list. The dialog test expects the kind combo to
    // open on it.
    EXPECT_EQ(NarcoticCertificateKinds().value(0), QStringLiteral("身份证"));
}

// Each row saves kind 护照 for patient 61. Unset and "1" write the kind with the trimmed number, and
// "0" writes nothing. "2" writes a valid identity number and refuses the second 18-character
// number, which shows it checks more than the length rule. A refusal leaves the reset row
// unchanged.
TEST_F(NarcoticCertificate, TheSettingDecidesWhatIsWrittenBackAndARefusalWritesNothing) {
    const struct {
        const char* setting;  // nullptr: not set
        const char* number;
        bool ok;
        const char* stored;
    } cases[] = {
        {nullptr, "E12345678", true, "护照/E12345678"}, {"1", " E12345678 ", true, "护照/E12345678"},
        {"0", "E12345678", true, "身份证/-"},           {"2", kValidId, true, "护照/11010519491231002X"},
        {"2", "110105194912310021", false, "身份证/-"},
    };
    for (const auto& c : cases) {
        // Both patients are reset and committed before each row. Every case then starts from 身份证/-
        // whatever the previous row wrote.
        exec("update BM_BRXXB0 set BRZJLX = '身份证', BRZJBH = null");
        db->commit();
        setWriteBack(c.setting);
        const writing::Outcome saved = save(QStringLiteral("护照"), QString::fromLatin1(c.number));
        EXPECT_EQ(saved.ok, c.ok) << c.number;
        EXPECT_TRUE(saved.error.isEmpty()) << "the identity check shows its own message";
        EXPECT_EQ(certificate(61), c.stored) << (c.setting ? c.setting : "unset") << " " << c.number;
        // Patient 62 is checked on every row to show the write-back only touches the patient it
        // was given.
        EXPECT_EQ(certificate(62), "身份证/-");
    }
}

// Setting "1" writes kind and number, but the save then fails inside the same transaction. The row
// must read as it did before.
TEST_F(NarcoticCertificate, ASaveFailingAfterTheWriteBackTakesItBack) {
    setWriteBack("1");
    EXPECT_FALSE(save(QStringLiteral("身份证"), QString::fromLatin1(kValidId), true).ok);
    EXPECT_EQ(certificate(61), "身份证/-");
}

TEST_F(NarcoticCertificate, TheDialogRefusesABadNumberAndWritesWhatWasConfirmed) {
    setWriteBack("2");
    // The handler runs once the modal dialog is shown. The first click carries 10 characters and
    // is refused, leaving the dialog open. The second click carries a valid number and closes it.
    dialogs.then([&](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmSS_DMQR00&>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("毒麻药品确认"));
        EXPECT_EQ(form.cmbKind->currentText(), QStringLiteral("身份证"));
        form.edtNumber->setText(QStringLiteral("1101051949"));
        form.btnOK->click();  // refused: still open
        form.edtNumber->setText(QString::fromLatin1(kValidId));
        form.btnOK->click();
    });
    // The result is declared outside the lambda so the transaction body can assign it.
    writing::Check answered;
    const writing::Outcome saved = writing::InTransaction([&] {
        answered = AskNarcoticCertificate(61, nullptr);
        return writing::Outcome::Success();
    });
    ASSERT_TRUE(saved.ok);
    EXPECT_TRUE(answered.ok()) << answered.message.toStdString();
    // The second text the dialog helper recorded is the format refusal from the first click.
    EXPECT_EQ(dialogs.shownTexts().value(1), QStringLiteral("身份证号格式有误"));
    EXPECT_EQ(certificate(61), "身份证/11010519491231002X");

    // The handlers from the first ask are cleared. The second ask is answered by clicking Cancel.
    dialogs.clear();
    dialogs.clickButton(QStringLiteral("取消(&C)"));
    answered = AskNarcoticCertificate(62, nullptr);
    EXPECT_FALSE(answered.ok());
    // A cancel is not ok, carries an empty message so nothing more is shown, and writes nothing
    // for patient 62.
    EXPECT_TRUE(answered.message.isEmpty());
    EXPECT_EQ(certificate(62), "身份证/-");
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

}  // namespace
