#include "ModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "platform/host/HostText.h"
#include "platform/host/ModuleAbi.h"

QStringList RecordingMainForm::texts() const {
    QStringList all;
    for (const Received& r : received) all << platform::host::fromHostText(r.text.constData());
    return all;
}

bool RecordingMainForm::event(QEvent* event) {
    if (event->type() != platform::host::HostMessageEvent::eventType()) return QWidget::event(event);
    const auto* message = static_cast<platform::host::HostMessageEvent*>(event);
    const platform::host::CopyDataRecord& record = message->copyData();
    received.push_back({message->text(), message->wParam(), record.dwData, record.cbData,
                        record.lpData[record.cbData]});
    return true;
}

ModuleFixture::ModuleFixture()
    : db(platform::db::Database::openSqlite(":memory:")), mainForm(new RecordingMainForm), panel(new QWidget) {
    panel->resize(1000, 700);
    application.setMainForm(mainForm);
    host.setOperator(1001, QStringLiteral("ZS"), QStringLiteral("张三"))
        .setDepartment(301, QStringLiteral("手术室"))
        .setHospital(QStringLiteral("1"), QStringLiteral("H01"), QStringLiteral("第一医院"));
}

ModuleFixture::~ModuleFixture() {
    operate(0, 2);
    Module().hostRecord = nullptr;
    delete panel;
    delete mainForm;
}

bool ModuleFixture::show(const QString& action, const QString& param) { return show(action, param, host); }

bool ModuleFixture::show(const QString& action, const QString& param, platform::host::HostRecordBuilder& record) {
    const QByteArray gbkAction = platform::host::toHostText(action);
    const QByteArray gbkParam = platform::host::toHostText(param);
    return ShowDLLNormalForm(&application, panel, db.get(), gbkAction.constData(), gbkParam.constData(),
                             record.record());
}

void ModuleFixture::operate(std::uintptr_t handle, std::int32_t code, const QByteArray& text) {
    OperateDllNormalForm(handle, code, text.constData());
}

QString ModuleFixture::F() { return ModuleFileName(); }
