#pragma once

#include "../SchemaModuleFixture.h"

#include "module/framework/HostProgramFolder.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

// A session on the reference schema without the session start: the data
// module on the fixture's database, the fixture's host record, and a fresh
// folder standing in for the host program's folder.
class CommonSessionFixture : public SchemaModuleFixture {
protected:
    CommonSessionFixture() {
        Module().hostRecord = host.record();
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        previousFolder_ = SetHostProgramFolder(folder.path());
    }
    ~CommonSessionFixture() override { SetHostProgramFolder(previousFolder_); }

    // Statements sent to the database from now on.
    std::vector<std::string>& logStatements() {
        db->setStatementLog([this](const std::string& line) { statements_.push_back(line); });
        return statements_;
    }

    QTemporaryDir folder;

private:
    QString previousFolder_;
    std::vector<std::string> statements_;
};
