#pragma once

#include <QColor>

#include <memory>

namespace platform::db {
class Database;
class Query;
}  // namespace platform::db

// The session data module: the module's database DBHis, attached to the
// host's open connection (every statement of the module shares the host's
// transaction), the shared scratch queries and the grid row styles.
class TDLLDM {
public:
    // database may be null: the module then has no session, which is shown
    // once here and reported again by every statement.
    explicit TDLLDM(platform::db::Database* database);
    ~TDLLDM();
    TDLLDM(const TDLLDM&) = delete;
    TDLLDM& operator=(const TDLLDM&) = delete;

    // Throws platform::db::DatabaseError "未指定BDE数据连接" without a connection.
    platform::db::Database& DBHis() const;

    // Scratch queries on DBHis, shared: whoever uses one closes and reopens it.
    platform::db::Query& qryGeneral();
    platform::db::Query& qryCmd();
    platform::db::Query& QryTemp();
    platform::db::Query& QryCmd2();
    platform::db::Query& qryGeneral2();
    platform::db::Query& qryGeneral3();

    // Grid row styles cxSingle (odd rows) and cxDouble (even rows, row 0 first).
    void SetRowColors(const QColor& single, const QColor& doubleRows);
    QColor RowColor(int row) const;

private:
    platform::db::Query& scratch(std::unique_ptr<platform::db::Query>& query);

    platform::db::Database* database_;
    std::unique_ptr<platform::db::Query> qryGeneral_, qryCmd_, qryTemp_, qryCmd2_, qryGeneral2_, qryGeneral3_;
    QColor cxSingle_;
    QColor cxDouble_;
};

// The data module of the current session; throws std::logic_error when the
// module has none (before the first call or after a close-all).
TDLLDM& DLLDM();
