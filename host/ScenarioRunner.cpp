/*
 * Drives a scenario's steps against the host's real main window and watches for dialogs through an
 * application-wide event filter. One cursor walks the step list. runSteps advances it for ordinary
 * steps, while a dialog's Show event queues the dialog. serveDialogs then runs from a zero-delay
 * timer inside that dialog's event loop, consumes the matching `dialog` step and, for a modal
 * dialog, runs the following steps recursively with the dialog as their scope. The first failure
 * is recorded once and stops every loop, and dialogs shown after a failure or after the run ends
 * are rejected. Controls are looked up under the innermost served dialog, or otherwise under the
 * signed-in window.
 */
#include "host/ScenarioRunner.h"

#include "host/ActionCatalogue.h"
#include "host/HostSession.h"
#include "host/MainWindow.h"
#include "host/ScenarioQueries.h"
#include "host/ScenarioWidgets.h"
#include "platform/ui/ModalScript.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace host {

namespace {

// A step that cannot be carried out; its text is the reason.
class StepFailure : public std::runtime_error {
public:
    explicit StepFailure(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

// How long a `dialog` step waits for a dialog that something queued.
constexpr int kDialogWaitMs = 2000;

// Texts compare whole; a * in the expected text stands for any text.
bool textMatches(const QString& actual, const QString& expected)
{
    // Without a *, the trimmed texts must be equal.
    if (!expected.contains(QLatin1Char('*')))
        return actual.trimmed() == expected.trimmed();
    // The text is escaped and each escaped \* is turned back into .*, so "Saved * rows" becomes
    // the anchored "Saved .* rows" and matches "Saved 3 rows"; DotMatchesEverything lets * span
    // line breaks.
    QString escaped = QRegularExpression::escape(expected.trimmed());
    escaped.replace(QLatin1String("\\*"), QLatin1String(".*"));
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(escaped),
                                     QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(actual.trimmed()).hasMatch();
}

QString quoted(const QString& text)
{
    QString shown = text;
    // Line breaks are shown as \n so a failure message stays on one line.
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

void ensureActive(QWidget& window)
{
    if (window.isActiveWindow())
        return;
    window.activateWindow();
    // Offscreen windows may never report active; the steps work on them all the same.
    static_cast<void>(QTest::qWaitForWindowActive(&window, 1000));
}

class ScenarioRun : public QObject {
public:
    ScenarioRun(const std::vector<ScenarioStep>& steps, HostSession& session,
                const std::vector<IniEntry>& configuration, const QString& password)
        : steps_(steps), session_(session), configuration_(configuration), password_(password)
    {
        // The filter stays installed for the whole run, so every Show event in the application
        // passes through eventFilter; the destructor removes it.
        qApp->installEventFilter(this);
    }

    ~ScenarioRun() override { qApp->removeEventFilter(this); }

    ScenarioOutcome run()
    {
        // At top level there is no scope, so this returns only when the steps end or one fails.
        runSteps(nullptr);
        // Set before the window shuts down, so serve rejects any dialog that appears during
        // shutdown.
        finished_ = true;
        if (window_) {
            window_->shutDownModule();
            window_.reset();
        }
        outcome_.passed = !failed_;
        return outcome_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            // isWindow leaves out dialogs embedded as child widgets, and isKnown keeps a dialog
            // that is shown again from being queued twice while it is pending or open.
            if (dialog && dialog->isWindow() && !isKnown(dialog)) {
                pending_.push_back(dialog);
                // Served from inside the dialog's own event loop, once it is up.
                QTimer::singleShot(0, this, [this] { serveDialogs(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool isKnown(QDialog* dialog) const
    {
        // QPointer entries whose dialog was destroyed hold null and match nothing.
        for (const QPointer<QDialog>& known : pending_)
            if (known == dialog)
                return true;
        for (const QPointer<QDialog>& known : open_)
            if (known == dialog)
                return true;
        return false;
    }

    // Runs steps until they end, one fails, or (inside a dialog) the dialog closes.
    void runSteps(QDialog* scope)
    {
        // A guarded pointer notices if a step destroys the scope dialog.
        const QPointer<QDialog> dialog(scope);
        while (!failed_ && cursor_ < steps_.size()) {
            // Returning once the scope dialog closes hands control back to serve, which pops it;
            // the outer loop then resumes at the same cursor.
            if (scope && (!dialog || !dialog->isVisible()))
                return;
            const ScenarioStep& step = steps_[cursor_];
            // A dialog step is never executed here. serve consumes it when the dialog shows, so
            // this only waits, and the loop then re-checks the cursor.
            if (step.command == QLatin1String("dialog")) {
                awaitDialog(step);
                continue;
            }
            // The cursor moves before execute because the step may open a modal dialog whose serve
            // consumes the next steps from inside execute; current_ keeps this step so that an
            // unexpected dialog is blamed on it.
            current_ = cursor_++;
            ++outcome_.stepsRun;
            try {
                execute(step);
            } catch (const std::exception& error) {
                fail(step, QString::fromUtf8(error.what()));
            }
            // Lets timers queued by the step fire, such as serveDialogs for a dialog that does not
            // block, before the next step runs.
            QCoreApplication::processEvents();
        }
    }

    void awaitDialog(const ScenarioStep& step)
    {
        const std::size_t waiting = cursor_;
        QElapsedTimer clock;
        clock.start();
        // The cursor moves only when serve consumes this dialog step; events are pumped in 20 ms
        // slices for up to kDialogWaitMs.
        while (cursor_ == waiting && !failed_ && clock.elapsed() < kDialogWaitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The failure is recorded against the dialog step itself.
        if (cursor_ == waiting && !failed_)
            fail(step, QStringLiteral("no dialog appeared"));
    }

    void serveDialogs()
    {
        // Dialogs are served in the order they were shown; one that was closed or destroyed
        // meanwhile is skipped.
        while (!pending_.empty()) {
            const QPointer<QDialog> dialog = pending_.front();
            pending_.erase(pending_.begin());
            if (dialog && dialog->isVisible())
                serve(*dialog);
        }
    }

    void serve(QDialog& dialog)
    {
        // After a failure or the end of the run, new dialogs are only rejected, which lets their
        // modal loops unwind.
        if (failed_ || finished_) {
            dialog.reject();
            return;
        }
        const QString text = platform::ui::dialogText(dialog);
        const QString shown = QStringLiteral("\"%1\" %2").arg(dialog.windowTitle(), quoted(text));
        // A dialog that no `dialog` step awaits, including one shown after the last step, is
        // blamed on current_, the step that made it appear.
        if (cursor_ >= steps_.size() || steps_[cursor_].command != QLatin1String("dialog")) {
            fail(steps_[current_], QStringLiteral("unexpected dialog %1").arg(shown));
            dialog.reject();
            return;
        }
        current_ = cursor_++;
        ++outcome_.stepsRun;
        const ScenarioStep& step = steps_[current_];
        try {
            // Substituted here because dialog steps never pass through execute.
            const QString expected = substituted(step.words[0]);
            // The expected text may match either the dialog's text or its title.
            if (!textMatches(text, expected) && !textMatches(dialog.windowTitle(), expected))
                throw StepFailure(QStringLiteral("the dialog is %1").arg(shown));
        } catch (const std::exception& error) {
            fail(step, QString::fromUtf8(error.what()));
            dialog.reject();
            return;
        }
        // Here the step is consumed, but the dialog is not pushed onto open_, so later steps keep
        // looking up controls in the window.
        if (!dialog.isModal() && dialog.windowModality() == Qt::NonModal)
            return;  // a notice beside the work: the steps go on outside it
        ensureActive(dialog);
        const QPointer<QDialog> alive(&dialog);
        // Pushed so that scopeRoot and openDialog see it while the nested steps run, and popped
        // once they return.
        open_.push_back(alive);
        // Runs inside the dialog's own event loop until the steps end, one fails, or the dialog
        // closes.
        runSteps(&dialog);
        open_.pop_back();
        // If the steps ran out or failed with the dialog still up, it is rejected so that its
        // modal loop returns; a missing failure is reported against the last step run.
        if (alive && alive->isVisible()) {
            if (!failed_)
                fail(steps_[current_], QStringLiteral("the scenario ended with the dialog %1 open").arg(shown));
            alive->reject();
        }
    }

    void fail(const ScenarioStep& step, const QString& reason)
    {
        // Only the first failure is kept; later calls, for instance while dialogs unwind, change
        // nothing.
        if (failed_)
            return;
        failed_ = true;
        outcome_.line = step.line;
        outcome_.text = step.text;
        outcome_.failure = reason;
    }

    QDialog* openDialog() const
    {
        // The innermost served dialog; data() is null if that dialog has been destroyed.
        return open_.empty() ? nullptr : open_.back().data();
    }

    QWidget& scopeRoot() const
    {
        if (QDialog* dialog = openDialog())
            return *dialog;
        return signedInWindow();
    }

    MainWindow& signedInWindow() const
    {
        if (!window_)
            throw StepFailure(QStringLiteral("sign in first"));
        return *window_;
    }

    // ${NAME} in a word is what `remember NAME` kept.
    QString substituted(const QString& word) const
    {
        // A name starts with a letter or underscore and is upper-cased to match remembered keys,
        // so "${id}-x" with ID kept as 7 gives "7-x".
        static const QRegularExpression variable(QStringLiteral("\\$\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
        QString result;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& match : variable.globalMatch(word)) {
            const QString name = match.captured(1).toUpper();
            if (!remembered_.contains(name))
                throw StepFailure(QStringLiteral("nothing was remembered as %1").arg(name));
            // from marks the end of the previous match, so the text between matches is copied
            // unchanged.
            result += word.mid(from, match.capturedStart() - from) + remembered_.value(name).asQString();
            from = match.capturedEnd();
        }
        return result + word.mid(from);
    }

    QWidget& control(const QString& name) const
    {
        // findControl sets hidden, which lets the message tell a control that exists but is not
        // shown apart from a name that matches nothing.
        bool hidden = false;
        QWidget* found = findControl(scopeRoot(), name, &hidden);
        if (!found)
            throw StepFailure(hidden ? QStringLiteral("the control %1 is not shown").arg(name)
                                     : QStringLiteral("no control is named %1").arg(name));
        return *found;
    }

    void execute(const ScenarioStep& step)
    {
        QStringList words;
        // SQL words are not substituted; their values are bound as parameters instead, so ${...}
        // inside SQL text stays as written.
        const bool query = step.command == QLatin1String("sql") || step.command == QLatin1String("remember") ||
                           step.command == QLatin1String("exec");
        for (const QString& word : step.words)
            words << (query ? word : substituted(word));
        const QString& command = step.command;
        // Indexing words[0] and words[1] relies on the word counts that parseScenario checks
        // against scenarioCommands.
        if (command == QLatin1String("sign-in"))
            signIn(words);
        else if (command == QLatin1String("open"))
            open(words[0]);
        else if (command == QLatin1String("click"))
            click(words[0]);
        else if (command == QLatin1String("type"))
            type(words);
        else if (command == QLatin1String("press"))
            press(words[0]);
        else if (command == QLatin1String("choose"))
            choose(words);
        else if (command == QLatin1String("answer"))
            answer(words[0]);
        else if (command == QLatin1String("expect"))
            expect(words);
        else if (command == QLatin1String("sql"))
            expectRows(words[0], step.expectedRows);
        else if (command == QLatin1String("remember"))
            remembered_.insert(words[0].toUpper(), firstValue(session_.database(), words[1], remembered_));
        else if (command == QLatin1String("exec"))
            // What no built form can enter yet, as other departments' forms would.
            executeAndCommit(session_.database(), words[0], remembered_);
        else if (command == QLatin1String("screenshot"))
            screenshot(words[0]);
    }

    void signIn(const QStringList& words)
    {
        HostOptions options;
        options.userBadge = words[0];
        bool isNumber = false;
        // "12" gives 12; text such as "x12" sets isNumber to false.
        options.departmentId = words[1].toInt(&isNumber);
        if (!isNumber)
            throw StepFailure(QStringLiteral("the department is a number, not %1").arg(words[1]));
        // A third word overrides the password taken from the environment.
        options.password = words.size() > 2 ? words[2] : password_;
        const std::optional<LoginOutcome> login = unattendedLogin(session_.database(), options);
        if (!login || !login->identity)
            throw StepFailure(QStringLiteral("sign-in refused: %1").arg(login ? login->refusal : QString()));
        // The previous window is shut down before the new sign-in, so only one window exists at a
        // time.
        if (window_) {
            window_->shutDownModule();
            window_.reset();
        }
        session_.logIn(*login->identity, configuration_);
        window_ = std::make_unique<MainWindow>(session_.context());
        window_->requestModuleVersion();
        window_->show();
        ensureActive(*window_);
    }

    void open(const QString& action)
    {
        // If opening has already recorded a failure, for example an unexpected dialog, that
        // failure stands as the explanation.
        if (!signedInWindow().openAction(action) && !failed_)
            throw StepFailure(QStringLiteral("the module did not open %1").arg(action));
    }

    void click(const QString& wanted)
    {
        QList<ClickTarget> targets = findClickTargets(scopeRoot(), wanted);
        // Page preference applies only outside dialogs; inside one, every match under the dialog
        // counts.
        if (!openDialog())
            targets = preferCurrentPage(targets);
        if (targets.isEmpty())
            throw StepFailure(QStringLiteral("nothing shown reads or is named %1").arg(quoted(wanted)));
        // More than one match in the chosen group is ambiguous, and the caller must name one of
        // them.
        if (targets.size() > 1)
            throw StepFailure(QStringLiteral("%1 controls read %2: name one of them").arg(targets.size()).arg(quoted(wanted)));
        if (!isEnabledTarget(targets.first()))
            throw StepFailure(QStringLiteral("%1 is disabled").arg(quoted(captionOf(targets.first()))));
        clickTarget(targets.first());
    }

    // Among several matches: those on the current page, then the rest of
    // the window, then the menus.
    QList<ClickTarget> preferCurrentPage(const QList<ClickTarget>& targets) const
    {
        // Without a window there is no page, so every widget target falls into the window group.
        QWidget* page = window_ ? window_->pages()->currentWidget() : nullptr;
        QList<ClickTarget> onPage, inWindow, inMenus;
        for (const ClickTarget& target : targets) {
            QWidget* widget = qobject_cast<QWidget*>(target.object);
            // A target that is not a widget, and is not in the menu bar, is placed by its parent
            // widget.
            if (!widget && !target.inMenuBar)
                widget = qobject_cast<QWidget*>(target.object->parent());
            if (target.inMenuBar)
                inMenus << target;
            else if (page && widget && page->isAncestorOf(widget))
                onPage << target;
            else
                inWindow << target;
        }
        // The first non-empty group wins, so with one match on the page and one in a menu only the
        // page match remains.
        for (const QList<ClickTarget>* group : {&onPage, &inWindow, &inMenus})
            if (!group->isEmpty())
                return *group;
        return {};
    }

    void type(const QStringList& words)
    {
        QWidget& root = scopeRoot();
        // Two words give a control and a text; one word types into whatever has the keyboard
        // focus.
        if (words.size() == 2) {
            QWidget& field = control(words[0]);
            ensureActive(*field.window());
            field.setFocus(Qt::OtherFocusReason);
            // Key by key a date edit keeps the sections it cannot take yet
            // (a year typed digit by digit), so the whole date is set at
            // once, as a user's typing ends up.
            if (auto* dates = qobject_cast<QDateTimeEdit*>(&field)) {
                // The text must follow the edit's own display format.
                const QDateTime typed = QDateTime::fromString(words.last(), dates->displayFormat());
                if (!typed.isValid())
                    throw StepFailure(QStringLiteral("%1 is no date in the form %2")
                                          .arg(quoted(words.last()), dates->displayFormat()));
                dates->setDateTime(typed);
                return;
            }
            // Typing replaces what the field held, as after selecting it all.
            if (auto* edit = qobject_cast<QLineEdit*>(&field))
                edit->selectAll();
            else if (auto* combo = qobject_cast<QComboBox*>(&field); combo && combo->lineEdit())
                combo->lineEdit()->selectAll();
            else if (auto* spin = qobject_cast<QAbstractSpinBox*>(&field))
                spin->selectAll();
        } else if (!QApplication::focusWidget() && !QApplication::activePopupWidget()) {
            throw StepFailure(QStringLiteral("no control has the keyboard"));
        }
        // Typing is sent through the scope root, whether a field was named or focus was already
        // set.
        typeText(root, words.last());
    }

    void press(const QString& keyName)
    {
        const std::optional<QKeyCombination> key = parseKey(keyName);
        if (!key)
            throw StepFailure(QStringLiteral("%1 names no key").arg(quoted(keyName)));
        pressKey(scopeRoot(), *key);
    }

    void choose(const QStringList& words)
    {
        QWidget& target = control(words[0]);
        if (auto* combo = qobject_cast<QComboBox*>(&target)) {
            // An exact match on the item text is required.
            const int index = combo->findText(words[1]);
            if (index < 0) {
                QStringList items;
                for (int i = 0; i < combo->count(); ++i)
                    items << combo->itemText(i);
                throw StepFailure(QStringLiteral("%1 offers no %2, only: %3")
                                      .arg(words[0], quoted(words[1]), items.join(QStringLiteral(", "))));
            }
            combo->setFocus(Qt::OtherFocusReason);
            combo->setCurrentIndex(index);
            // What a user's pick emits besides the change of index.
            emit combo->activated(index);
            emit combo->textActivated(combo->itemText(index));
            return;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(&target)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == words[1] || plainCaption(tabs->tabText(i)) == words[1]) {
                    tabs->setCurrentIndex(i);
                    return;
                }
            throw StepFailure(QStringLiteral("%1 has no page %2").arg(words[0], quoted(words[1])));
        }
        auto* grid = qobject_cast<QAbstractItemView*>(&target);
        if (!grid)
            throw StepFailure(QStringLiteral("%1 is no list, grid or page control").arg(words[0]));
        // The optional third word names the column.
        const QModelIndex cell = gridCell(*grid, words[1], words.size() > 2 ? words[2] : QString());
        ensureActive(*grid->window());
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentIndex(cell);
        grid->scrollTo(cell);
    }

    // The cell of a row and a column; the current column (or the first
    // shown) when none is named.
    QModelIndex gridCell(const QAbstractItemView& grid, const QString& row, const QString& column) const
    {
        const int r = gridRow(grid, row);
        if (r < 0)
            throw StepFailure(QStringLiteral("%1 shows no row %2").arg(grid.objectName(), quoted(row)));
        // With no column named, the current column is used, or 0 when there is no current index
        // (column -1).
        int c = column.isEmpty() ? grid.currentIndex().column() : gridColumn(grid, column);
        if (column.isEmpty() && c < 0)
            c = 0;
        if (c < 0)
            throw StepFailure(QStringLiteral("%1 has no column %2").arg(grid.objectName(), quoted(column)));
        return grid.model()->index(r, c);
    }

    void answer(const QString& button)
    {
        // Taken before the click so that the check afterwards looks at the same dialog.
        QDialog* dialog = openDialog();
        if (!dialog)
            throw StepFailure(QStringLiteral("no dialog is open"));
        click(button);
        // Lets the click's effects, such as closing the dialog, take hold before the check.
        QCoreApplication::processEvents();
        if (dialog->isVisible() && openDialog() == dialog)
            throw StepFailure(QStringLiteral("the dialog stayed open after %1").arg(quoted(button)));
    }

    void expect(const QStringList& words)
    {
        QWidget& target = control(words[0]);
        // Two words compare a control's text, three words ("rows N") count grid rows, and four
        // words compare one grid cell.
        if (words.size() == 2) {
            const QString actual = controlText(target);
            if (!textMatches(actual, words[1]))
                throw StepFailure(QStringLiteral("%1 reads %2").arg(words[0], quoted(actual)));
            return;
        }
        auto* grid = qobject_cast<QAbstractItemView*>(&target);
        if (!grid)
            throw StepFailure(QStringLiteral("%1 is no grid").arg(words[0]));
        if (words.size() == 3) {
            if (words[1] != QLatin1String("rows"))
                throw StepFailure(QStringLiteral("expect GRID rows N, or expect GRID ROW COLUMN TEXT"));
            int shown = 0;
            // Rows are counted upward while gridRow finds a row for "1", "2", "3" and so on.
            while (gridRow(*grid, QString::number(shown + 1)) >= 0)
                ++shown;
            // Compared as text, so "03" does not equal 3.
            if (QString::number(shown) != words[2])
                throw StepFailure(QStringLiteral("%1 shows %2 rows").arg(words[0]).arg(shown));
            return;
        }
        const QModelIndex cell = gridCell(*grid, words[1], words[2]);
        const QString actual = gridCellText(*grid, cell.row(), cell.column());
        if (!textMatches(actual, words[3]))
            throw StepFailure(QStringLiteral("the cell reads %1").arg(quoted(actual)));
    }

    void expectRows(const QString& sql, const std::vector<QStringList>& written)
    {
        std::vector<QStringList> expected;
        // Expected cells get ${...} substitution, unlike the SQL itself.
        for (const QStringList& row : written) {
            QStringList cells;
            for (const QString& cell : row)
                cells << substituted(cell);
            expected.push_back(cells);
        }
        const std::vector<QStringList> actual = queryRows(session_.database(), sql, remembered_);
        // Every row, in order, and every cell must match; one extra or missing row fails.
        if (actual != expected)
            throw StepFailure(QStringLiteral("expected\n%1but the query answers\n%2")
                                  .arg(rowsText(expected), rowsText(actual)));
    }

    void screenshot(const QString& file)
    {
        QWidget& shown = scopeRoot();
        const QString path = QDir::current().absoluteFilePath(file);
        // Missing parent folders are created first; the image is of the innermost served dialog,
        // or else of the window.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !shown.grab().save(path, "PNG"))
            throw StepFailure(QStringLiteral("cannot write %1").arg(path));
    }

    // Held by reference, so the caller's steps and configuration must outlive the run; runScenario
    // guarantees this.
    const std::vector<ScenarioStep>& steps_;
    HostSession& session_;
    const std::vector<IniEntry>& configuration_;
    QString password_;
    std::unique_ptr<MainWindow> window_;
    std::size_t cursor_ = 0;   // the next step to run
    std::size_t current_ = 0;  // the step running (or last run)
    // Set by the first failure; it stops every loop and makes new dialogs be rejected.
    bool failed_ = false;
    // Set once the steps are done, so that dialogs shown while the window shuts down are rejected.
    bool finished_ = false;
    std::vector<QPointer<QDialog>> pending_;  // shown, not yet served
    std::vector<QPointer<QDialog>> open_;     // served and open, innermost last
    ScenarioValues remembered_;
    ScenarioOutcome outcome_;
};

}  // namespace

ScenarioOutcome runScenario(const std::vector<ScenarioStep>& steps, HostSession& session,
                            const std::vector<IniEntry>& configuration, const QString& passwordFromEnvironment)
{
    // The run lives on the stack, so its event filter is removed as soon as the outcome is
    // returned.
    ScenarioRun run(steps, session, configuration, passwordFromEnvironment);
    return run.run();
}

}  // namespace host
