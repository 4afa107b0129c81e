#pragma once

#include <QString>

#include <functional>

// What a check or a writing step answers the form, and the one way forms
// show it. Writing steps are plain functions without widgets: they take a
// record of values, write in one transaction and answer an Outcome; the
// form shows it with writing::Show.
namespace writing {

// A check's verdict: Ok, or a refusal with the message and the dialog kind
// it is shown with.
struct Check {
    // Info, Warning, Error: ShowInfo, ShowWarning, ShowError (with the
    // detail behind "详情>>" when there is one); DatabaseError:
    // ShowDatabaseError, which trims the stored code's "!*" marker.
    enum Kind { Ok, Info, Warning, Error, DatabaseError };
    Kind kind = Ok;
    QString message;
    QString detail;

    Check(Kind kind = Ok, QString message = {}, QString detail = {})
        : kind(kind), message(std::move(message)), detail(std::move(detail)) {}
    bool ok() const { return kind == Ok; }
};

// The user's No to a question as a check's verdict: a refusal without text,
// which Show passes over.
inline Check Declined() { return Check(Check::Info); }
// Asks question (AskYesNo): Ok on Yes, Declined on No.
Check AskOrDecline(const QString& question);

struct Outcome {
    bool ok = false;
    Check::Kind kind = Check::Error;  // how error is shown
    QString error;    // the refusal or failure; empty when ok
    QString detail;   // shown behind "详情>>" (for a database error: after the message)
    QString message;  // on success: the information to show, if any
    QString notice;   // a database error met on the way that did not stop the step; shown first

    static Outcome Success(const QString& message = {}) {
        Outcome outcome;
        outcome.ok = true;
        outcome.kind = Check::Ok;
        outcome.message = message;
        return outcome;
    }
    static Outcome Failure(const QString& error, const QString& detail = {}, Check::Kind kind = Check::Error) {
        Outcome outcome;
        outcome.kind = kind;
        outcome.error = error;
        outcome.detail = detail;
        return outcome;
    }
    // The user's No to a question, or nothing to do: a stop that shows
    // nothing more.
    static Outcome Declined() { return Failure({}, {}, Check::Ok); }
    // The server's message, shown through ShowDatabaseError.
    static Outcome DatabaseFailure(const QString& serverMessage) {
        return Failure(serverMessage, {}, Check::DatabaseError);
    }
};

// Thrown inside a writing step to stop it: what it wrote is rolled back and
// outcome answered.
struct Refusal {
    Outcome outcome;
};

// How a step answers a database error; the default shows the server's
// message as a database error.
using DatabaseFailureText = std::function<Outcome(const QString& serverMessage)>;

// The frame of a writing step: runs work inside the connection's
// transaction; when it returns an ok outcome, "Commit" is sent and the
// outcome answered. A Refusal, a failed outcome or a database error sends
// "Rollback", so nothing of the step stays written.
Outcome InTransaction(const std::function<Outcome()>& work, const DatabaseFailureText& onDatabaseError = {});

// Shows a refusal with the dialog of its kind; nothing for Ok, nor for a
// refusal without text (the user declined a question the check asked).
void Show(const Check& check);
// Shows the notice, then the success message or the failure (nothing for a
// failure without text, as for a check).
void Show(const Outcome& outcome);

}  // namespace writing
