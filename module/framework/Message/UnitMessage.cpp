/*
 * A modal message dialog that creates all four answer buttons once and lets Setup choose which are
 * visible, which one is default, the icon, the title and the scroll-bar mode. Each answer button
 * ends the dialog with done() and its Result code. reject, reached by closing, maps to Cancel or
 * No depending on the visible buttons, while Escape is swallowed for every button set except OK
 * only. Setup also strips the database marker from the message and stores the shown text under the
 * modal seam's text property.
 */
#include "module/framework/Message/UnitMessage.h"

#include "platform/ui/ModalScript.h"
#include "platform/ui/ModalSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With auto-default off, moving focus between buttons does not move Enter's target; only the
    // button Setup marks as default answers Enter.
    button->setAutoDefault(false);
    return button;
}

void setScrollBars(QPlainTextEdit* memo, int scrollBars) {
    // Mapping: 0 none, 1 both bars, 2 horizontal only, 3 vertical only; any other value acts like
    // 0. A horizontal bar turns wrapping off so long lines scroll instead.
    const bool horizontal = scrollBars == 1 || scrollBars == 2;
    const bool vertical = scrollBars == 1 || scrollBars == 3;
    memo->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

}  // namespace

TfrmMessage::TfrmMessage() {
    setObjectName(QStringLiteral("frmMessage"));
    // A tool window with a title and no border buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    imgIcon_ = new QLabel(pnlBaseFormContainer);
    imgIcon_->setObjectName(QStringLiteral("imgIcon"));
    memMessage_ = new QPlainTextEdit(pnlBaseFormContainer);
    memMessage_->setObjectName(QStringLiteral("memMessage"));
    memMessage_->setReadOnly(true);
    pnlDetail_ = new QWidget(pnlBaseFormContainer);
    pnlDetail_->setObjectName(QStringLiteral("pnlDetail"));
    memDetail_ = new QPlainTextEdit(pnlDetail_);
    memDetail_->setObjectName(QStringLiteral("memDetail"));
    memDetail_->setReadOnly(true);
    (new QVBoxLayout(pnlDetail_))->addWidget(memDetail_);
    // The detail panel has no margins so its memo lines up with the message, and it starts hidden
    // until the detail button opens it.
    pnlDetail_->layout()->setContentsMargins(0, 0, 0, 0);
    pnlDetail_->hide();

    auto* buttons = new QHBoxLayout;
    btnDetail_ = makeButton(pnlBaseFormContainer, "btnDetail", QStringLiteral("详情>>"));
    btnOK_ = makeButton(pnlBaseFormContainer, "btnOK", QStringLiteral("确定(&Q)"));
    btnYes_ = makeButton(pnlBaseFormContainer, "btnYes", QStringLiteral("是(&Y)"));
    btnNo_ = makeButton(pnlBaseFormContainer, "btnNo", QStringLiteral("否(&N)"));
    btnCancel_ = makeButton(pnlBaseFormContainer, "btnCancel", QStringLiteral("取消(&C)"));
    buttons->addWidget(btnDetail_);
    buttons->addStretch();
    for (QPushButton* b : {btnOK_, btnYes_, btnNo_, btnCancel_}) buttons->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addWidget(imgIcon_, 0, Qt::AlignTop);
    top->addWidget(memMessage_, 1);
    auto* layout = new QVBoxLayout(pnlBaseFormContainer);
    layout->addLayout(top, 1);
    layout->addWidget(pnlDetail_);
    layout->addLayout(buttons);

    connect(btnOK_, &QPushButton::clicked, this, [this] { done(ResultOk); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { done(ResultCancel); });
    connect(btnYes_, &QPushButton::clicked, this, [this] { done(ResultYes); });
    connect(btnNo_, &QPushButton::clicked, this, [this] { done(ResultNo); });
    connect(btnDetail_, &QPushButton::clicked, this, Guarded([this] { TBtnDetailClick(); }));
    resize(420, 200);
}

void TfrmMessage::Setup(const QString& message, int buttonKind, int scrollBars, int defaultButton,
                        const QString& detail, int icon, const QString& title) {
    buttonKind_ = buttonKind;
    const QString shown = TrimMessageMarker(message);
    memMessage_->setPlainText(shown);
    setProperty(platform::ui::kModalTextProperty, shown);
    memDetail_->setPlainText(detail);
    setScrollBars(memMessage_, scrollBars);
    setScrollBars(memDetail_, scrollBars);

    // OK appears for OkOnly and OkCancel; Yes and No always appear as a pair.
    btnOK_->setVisible(buttonKind == OkOnly || buttonKind == OkCancel);
    btnCancel_->setVisible(buttonKind == OkCancel || buttonKind == YesNoCancel);
    btnYes_->setVisible(buttonKind == YesNoCancel || buttonKind == YesNo);
    btnNo_->setVisible(buttonKind == YesNoCancel || buttonKind == YesNo);
    // The detail button shows only when detail holds non-blank text.
    btnDetail_->setVisible(!detail.trimmed().isEmpty());

    QString iconTitle = QStringLiteral("提示");
    if (icon == WarningIcon) {
        iconTitle = QStringLiteral("警告");
        imgIcon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    } else if (icon == ErrorIcon) {
        iconTitle = QStringLiteral("错误");
        imgIcon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    }
    // With NoIcon, or any value other than the two icons, the label stays hidden and the title
    // falls back to "提示".
    imgIcon_->setVisible(icon == WarningIcon || icon == ErrorIcon);
    setWindowTitle(title.isEmpty() ? iconTitle : title);

    QPushButton* focused = nullptr;
    // DefaultOk and DefaultOk1 both pick OK; unmatched values leave no default button.
    switch (defaultButton) {
        case DefaultOk:
        case DefaultOk1: focused = btnOK_; break;
        case DefaultCancel: focused = btnCancel_; break;
        case DefaultYes: focused = btnYes_; break;
        case DefaultNo: focused = btnNo_; break;
        default: break;
    }
    // isVisibleTo is used because the dialog itself is not shown yet; a default naming a hidden
    // button, such as DefaultYes with OkOnly, is ignored.
    if (focused != nullptr && focused->isVisibleTo(this)) {
        focused->setDefault(true);
        focused->setFocus();
    }
}

int TfrmMessage::Execute(const QString& message, int buttonKind, int scrollBars, int defaultButton,
                         const QString& detail, int icon, const QString& title) {
    TfrmMessage dialog;
    dialog.InitializeForm();
    dialog.Setup(message, buttonKind, scrollBars, defaultButton, detail, icon, title);
    // The answer is the code passed to done(), or whatever execModal answers.
    return platform::ui::execModal(dialog);
}

void TfrmMessage::TBtnDetailClick() {
    const bool opening = pnlDetail_->isHidden();
    // The hint height is read before the toggle, so opening adds and closing subtracts the same
    // amount.
    const int change = pnlDetail_->sizeHint().height();
    pnlDetail_->setVisible(opening);
    btnDetail_->setText(opening ? QStringLiteral("详情<<") : QStringLiteral("详情>>"));
    resize(width(), height() + (opening ? change : -change));
}

int TfrmMessage::closeResult() const {
    // Cancel wins when both Cancel and No are visible (YesNoCancel); YesNo gives ResultNo; every
    // other set, OkOnly included, gives ResultCancel.
    if (btnCancel_->isVisibleTo(this)) return ResultCancel;
    if (btnNo_->isVisibleTo(this)) return ResultNo;
    return ResultCancel;
}

// Every close routed through reject, Escape on an OK-only message included, ends with closeResult
// rather than the base rejection code.
void TfrmMessage::reject() { done(closeResult()); }

void TfrmMessage::keyPressEvent(QKeyEvent* event) {
    // Escape answers only the plain message; a question needs a button.
    if (event->key() == Qt::Key_Escape && buttonKind_ != OkOnly) {
        event->accept();
        return;
    }
    TBaseDLLForm::keyPressEvent(event);
}

// Example: "code:Bad value!* rest" gives "Bad value!": the marker is found, the last ":" before it
// is found, and mid takes from after the colon through the "!". When both markers occur the later
// one is used; with no ":" before it the message is returned whole.
QString TrimMessageMarker(const QString& message) {
    const int ascii = message.indexOf(QStringLiteral("!*"));
    const int wide = message.indexOf(QStringLiteral("！*"));
    const int marker = std::max(ascii, wide);
    if (marker < 0) return message;
    const int colon = message.lastIndexOf(QLatin1Char(':'), marker);
    if (colon < 0) return message;
    return message.mid(colon + 1, marker - colon);
}
