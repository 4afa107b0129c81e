#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// One column of a stored grid layout (a row of XT_BGSZMX).
struct TgtBGSZDetailItem {
    std::int64_t MXID00 = 0;
    std::int64_t BGSZID = 0;
    QString CLFDNM;  // field name: the key within its layout, case ignored
    QString SFXS00;  // "1" visible, "0" hidden
    int CLINDX = 0;  // position
    QString CLCPNM;  // caption
    int CLWDTH = 0;  // width
    int BDINDX = 0;  // band
    int BDCLDX = 0;  // position within the band
};

// What storing a layout has to do with it.
enum class LayoutState { Loaded = 0, New = 1, Changed = 2, ToDelete = 3 };

// Grid kinds as stored in GDTYPE.
enum class StoredGridKind { None = 0, DataGridEh = 1, TableView = 2, BandedTableView = 3 };

// One stored layout of one grid of one form (a row of XT_BGSZJY).
struct TgtBGSZMasterItem {
    std::int64_t BGSZID = 0;
    QString MKDLL0;  // module file
    QString CTNAME;  // component name of the form
    QString GDNAME;  // component name of the grid
    int GDTYPE = 0;  // StoredGridKind
    int YGBH00 = -1;
    int BMBH00 = -1;
    QString CJRQSJ;
    QString SFYX00 = QStringLiteral("1");
    QString BGSZLB = QStringLiteral("0");
    int XGR000 = -1;
    QString XGRQSJ;
    QString XTDM00;
    QString MKNBMC;  // action name of the form
    QString BZ0000;
    LayoutState State = LayoutState::Loaded;
    std::vector<TgtBGSZDetailItem> Columns;

    TgtBGSZDetailItem* FindColumn(const QString& field);
    const TgtBGSZDetailItem* FindColumn(const QString& field) const;
};
