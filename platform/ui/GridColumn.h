#pragma once

#include <QObject>
#include <QPointer>

class QTableView;

namespace platform::ui {

// A column of a grid as a named object (its objectName is the column's
// component name), so that function rights and stored layouts find it among
// a form's components. It belongs to its view.
class GridColumn : public QObject {
    Q_OBJECT
public:
    GridColumn(QTableView* view, int section, const QString& name);

    QTableView* view() const;
    int section() const { return section_; }

    bool isVisible() const;
    void setVisible(bool visible);

private:
    QPointer<QTableView> view_;
    int section_;
};

}  // namespace platform::ui
