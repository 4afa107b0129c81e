/*
 * Checks that Alt accelerators of a docked form beat the host window's menu bar while the focus is
 * inside the form, and that the host menu keeps its key outside it. The fixture builds a main
 * window with a "系统(&S)" menu, an edit of its own and a panel into which an AcceleratedForm is
 * embedded. Every form action and the button append their text to triggered when fired, and each
 * test compares that list with what it expects. pressAlt must set the focus before the key click,
 * because the focus decides which accelerator wins. The destructor closes any popup a test left
 * open.
 */
#include "module/framework/UnitBaseDLLForm.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A docked form with the usual tool bar, a button with its own accelerator,
// and an accelerator whose action is disabled.
class AcceleratedForm : public TBaseDLLForm {
public:
    AcceleratedForm() {
        auto* tools = new QToolBar(pnlBaseFormContainer);
        save = tools->addAction(QStringLiteral("保存(&S)"));
        apply = tools->addAction(QStringLiteral("申请(&A)"));
        remove = tools->addAction(QStringLiteral("删主单(&D)"));
        // Disabled so that Alt+D has a matching accelerator that must not fire; the host has no &D
        // of its own to fall back to.
        remove->setEnabled(false);
        // A push button with its own mnemonic, so a plain widget is tested next to the tool-bar
        // actions.
        readCard = new QPushButton(QStringLiteral("读卡(&K)"), pnlBaseFormContainer);
        remark = new QLineEdit(pnlBaseFormContainer);
        auto* column = new QVBoxLayout(pnlBaseFormContainer);
        column->addWidget(tools);
        column->addWidget(readCard);
        column->addWidget(remark);
        DockMode = 1;
    }
    QAction* save;
    QAction* apply;
    QAction* remove;
    QPushButton* readCard;
    QLineEdit* remark;
};

// The host's main window as far as keys go: a menu bar whose first menu is
// "系统(&S)", an edit of its own outside the page, and the page panel.
class FormAccelerators : public ::testing::Test {
protected:
    // The form is embedded, the window shown and activated, and only then are the signals
    // connected. No setup step can add to triggered.
    FormAccelerators() {
        systemMenu = window.menuBar()->addMenu(QStringLiteral("系统(&S)"));
        systemMenu->addAction(QStringLiteral("退出(&X)"));
        auto* central = new QWidget;
        auto* column = new QVBoxLayout(central);
        hostEdit = new QLineEdit;
        auto* panel = new QWidget;
        panel->setMinimumSize(600, 300);
        column->addWidget(hostEdit);
        column->addWidget(panel);
        window.setCentralWidget(central);
        form = new AcceleratedForm;
        // Passing Qt::Widget makes the form a plain child of the panel rather than a window of its
        // own, so its keys arrive through the main window as in the host.
        form->setParent(panel, Qt::Widget);
        form->setGeometry(0, 0, 600, 300);
        form->show();
        window.show();
        window.activateWindow();
        // Shortcut and mnemonic matching depends on the window being active, so the test waits for
        // it. EXPECT rather than ASSERT lets the tests still run and report if activation times
        // out.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        for (QAction* action : {form->save, form->apply, form->remove})
            QObject::connect(action, &QAction::triggered, [this, action] { triggered << action->text(); });
        QObject::connect(form->readCard, &QPushButton::clicked, [this] { triggered << form->readCard->text(); });
    }
    // A test that opens the host's menu leaves it as the active popup, and closing it here keeps
    // it from outliving the window.
    ~FormAccelerators() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    void pressAlt(QWidget* focus, Qt::Key key) {
        focus->setFocus();
        QTest::keyClick(focus, key, Qt::AltModifier);
    }
    // True only when the open popup is the system menu itself, not merely any popup.
    bool systemMenuOpen() const { return QApplication::activePopupWidget() == systemMenu; }

    QMainWindow window;
    QMenu* systemMenu;
    QLineEdit* hostEdit;
    AcceleratedForm* form;
    // Texts of the fired actions and buttons, in firing order.
    QStringList triggered;
};

// Each case types into the form's remark edit. Alt+S must fire the form's 保存(&S) rather than open
// the host's 系统(&S). Alt+D, which belongs to a disabled action, must fire nothing.
TEST_F(FormAccelerators, FormAcceleratorsWinOverTheHostMenuWhileTheFormHasTheFocus) {
    struct Case {
        const char* name;
        Qt::Key key;
        QStringList triggered;
    };
    const Case cases[] = {
        {"tool-bar action over the host's 系统(S)", Qt::Key_S, {QStringLiteral("保存(&S)")}},
        {"tool-bar action", Qt::Key_A, {QStringLiteral("申请(&A)")}},
        {"button", Qt::Key_K, {QStringLiteral("读卡(&K)")}},
        {"disabled action: nothing", Qt::Key_D, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case so one case's firing cannot satisfy the next.
        triggered.clear();
        // Reset to a known text so a letter that slipped through as typing would show up in the
        // last check.
        form->remark->setText(QStringLiteral("备注"));
        pressAlt(form->remark, c.key);
        EXPECT_EQ(triggered, c.triggered);
        EXPECT_FALSE(systemMenuOpen());
        EXPECT_EQ(form->remark->text(), QStringLiteral("备注")) << "the letter is no typing";
    }
}

// With focus in the host's own edit, outside the form, Alt+S opens the host's menu and none of the
// form's actions fire.
TEST_F(FormAccelerators, OutsideTheFormTheHostMenuKeepsItsKey) {
    pressAlt(hostEdit, Qt::Key_S);
    EXPECT_TRUE(triggered.isEmpty());
    EXPECT_TRUE(systemMenuOpen()) << "the host's menu opens as before";
}

}  // namespace
