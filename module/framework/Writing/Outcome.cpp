#include "module/framework/Writing/Outcome.h"

#include "module/framework/MessageDialogs.h"
#include "module/framework/Writing/Statements.h"
#include "platform/db/DatabaseError.h"

namespace writing {

namespace {

// A refusal without text is the user's No to a question: already answered.
void showRefusal(Check::Kind kind, const QString& text, const QString& detail) {
    if (text.isEmpty() && detail.isEmpty()) return;
    switch (kind) {
    case Check::Ok: break;
    case Check::Info: detail.isEmpty() ? ShowInfo(text) : ShowInfoDetail(text, detail); break;
    case Check::Warning: detail.isEmpty() ? ShowWarning(text) : ShowWarningDetail(text, detail); break;
    case Check::Error: detail.isEmpty() ? ShowError(text) : ShowErrorDetail(text, detail); break;
    case Check::DatabaseError: ShowDatabaseError(text, detail); break;
    }
}

// A rollback that fails leaves work the connection will refuse to commit;
// the user hears of it before the step's own outcome.
Outcome RolledBack(Outcome outcome) {
    const QString failure = Rollback();
    if (!failure.isEmpty()) outcome.notice = outcome.notice.isEmpty() ? failure : outcome.notice + "\n" + failure;
    return outcome;
}

}  // namespace

Outcome InTransaction(const std::function<Outcome()>& work, const DatabaseFailureText& onDatabaseError) {
    try {
        Outcome outcome = work();
        if (!outcome.ok) return RolledBack(std::move(outcome));
        Commit();
        return outcome;
    } catch (const Refusal& refusal) {
        return RolledBack(refusal.outcome);
    } catch (const platform::db::DatabaseError& error) {
        const QString message = QString::fromUtf8(error.what());
        return RolledBack(onDatabaseError ? onDatabaseError(message) : Outcome::DatabaseFailure(message));
    } catch (...) {
        // Anything else still must not leave half a save for the next Commit.
        Rollback();
        throw;
    }
}

Check AskOrDecline(const QString& question) { return AskYesNo(question) ? Check() : Declined(); }

void Show(const Check& check) { showRefusal(check.kind, check.message, check.detail); }

void Show(const Outcome& outcome) {
    if (!outcome.notice.isEmpty()) ShowDatabaseError(outcome.notice, {});
    if (outcome.ok) {
        if (!outcome.message.isEmpty()) ShowInfo(outcome.message);
        return;
    }
    showRefusal(outcome.kind, outcome.error, outcome.detail);
}

}  // namespace writing
