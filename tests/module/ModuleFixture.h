#pragma once

#include "platform/db/Database.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostMessageEvent.h"
#include "platform/host/HostRecordBuilder.h"
#include "platform/host/ModuleAbi.h"
#include "platform/ui/ModalScript.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The host's main form as the tests see it: keeps every host message.
class RecordingMainForm : public QWidget {
public:
    struct Received {
        QByteArray text;
        std::uintptr_t wParam;
        std::uintptr_t dwData;
        std::uint32_t cbData;
        char byteAfterText;
    };
    std::vector<Received> received;
    QStringList texts() const;

protected:
    bool event(QEvent* event) override;
};

// A host around the module: application object with a main form, a panel,
// a database of its own on the backend under test, a host record and the
// scripted modal seam. Closes the module's session at the end of every test.
class ModuleFixture : public ::testing::Test {
protected:
    ModuleFixture();
    explicit ModuleFixture(std::unique_ptr<test_support::TestDatabase> database);
    ~ModuleFixture() override;

    // Calls ShowDLLNormalForm with this fixture's objects (texts as UTF-8 here).
    bool show(const QString& action, const QString& param = {});
    bool show(const QString& action, const QString& param, platform::host::HostRecordBuilder& record);
    void operate(std::uintptr_t handle, std::int32_t code, const QByteArray& text = {});

    // The module's file name as it appears in messages.
    static QString F();
    void provideSessionObjects();  // once; show() does it

    std::unique_ptr<test_support::TestDatabase> database;
    std::unique_ptr<platform::db::Database> db;
    platform::host::HostRecordBuilder host;
    platform::host::HostApplication application;
    RecordingMainForm* mainForm;
    QWidget* panel;
    platform::ui::ModalScript dialogs;

private:
    bool serverHasSessionFunctions();
    bool sessionObjectsProvided_ = false;
};
