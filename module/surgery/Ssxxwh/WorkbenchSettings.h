#pragma once

#include <QString>

// The system parameters the surgery information workbench reads when it
// opens, each with the meaning the workbench gives it.
struct WorkbenchSettings {
    // SS_SSMZAPSFYXHBCZ: "1" both pages, "2" surgery and anaesthesia on one
    // page with the combined buttons, anything else one page chosen by the
    // login department's theatre category.
    QString mode = QStringLiteral("0");
    bool hideWithdrawnOrders = true;                  // SS_WAPSSSFBXBCZYZXYJ not "0"
    bool proposeTableOrder = false;                   // SS_WAPSSTCSFZDSC "1"
    QString requiredFields = QStringLiteral("N");     // SS_SSQKYHDJSFWK: "Y", "K", "S", "M" or other
    QString specimenTarget = QStringLiteral("0");     // SS_SSXXWHSFXYBBDJ: the specimen program; "0" none
    bool adjustRegistered = false;                    // SS_MZAPHSFYXZJXMZTZ "1"
    QString applicationUrl = QStringLiteral("N");     // SS_DSFSSSQDURL: address prefix; "N" none
    bool textTableOrder = false;                      // SS_SSTCSFXGWZFX "Y"
    QString timeType = QStringLiteral("0");           // SS_SSXXWHCXSJLX: "1" start, "2" application, else scheduled
    QString busAndDepartments = QStringLiteral("N");  // SS_ESBFWDZKS
    QString medicalInfo = QStringLiteral("N");        // YJ_Medicalinfo: not "N" gives the overview entry
    bool hideAllergy = false;                         // YJ_SFXSYWGMSHFYWGMS "1"
    int refreshMinutes = 60;                          // SS_SSXXWHZDSXJGFZS; not a number counts as 60
    bool askCodeMapping = false;                      // SS_SSAPQSFDYCM3000 "Y"
    bool registrationEndRequired = false;             // SS_SHDJSFBT "1"
    bool registrationGradeRequired = false;           // SS_SHDJSSDJSFBT "Y"
    bool printFromUnscheduled = false;                // SS_YXSSTZDDYDSSZT "2"
    bool fixedStateColours = false;                   // SS_SSWHBGZTYS "1"
    bool keepNurseFields = false;                     // SS_WAPBRBXGHSXX "1"
    bool onlyWithOrderLink = true;                    // SS_SSYJDDY not "Y"
    bool ownDepartmentOnly = false;                   // SS_SSAPCXMZAPXSBKS "Y"
    QString recordViewerUrl;                          // SS_HTDZBLURL

    static WorkbenchSettings Read();  // from the system parameters
};
