#include "platform/host/HostMessageEvent.h"

#include <QCoreApplication>
#include <QVariant>

#include <cstring>

namespace platform::host {

QEvent::Type HostMessageEvent::eventType() {
    // The host program and the module library each link their own copy of
    // this code, so the registered number is kept on the application object
    // where both copies find the same one.
    static constexpr const char* kProperty = "ss.hostMessageEventType";
    QCoreApplication* app = QCoreApplication::instance();
    const QVariant known = app->property(kProperty);
    if (known.isValid()) return static_cast<QEvent::Type>(known.toInt());
    const int type = QEvent::registerEventType();
    app->setProperty(kProperty, type);
    return static_cast<QEvent::Type>(type);
}

HostMessageEvent::HostMessageEvent(QByteArrayView gbkText)
    : QEvent(eventType()), buffer_(new char[static_cast<std::size_t>(gbkText.size()) + 1]) {
    const auto length = static_cast<std::size_t>(gbkText.size());
    if (length > 0) std::memcpy(buffer_.get(), gbkText.data(), length);
    buffer_[length] = '\0';
    record_.dwData = length;
    record_.cbData = static_cast<std::uint32_t>(length);
    record_.lpData = buffer_.get();
}

HostMessageEvent::~HostMessageEvent() = default;

QByteArray HostMessageEvent::text() const {
    return QByteArray(record_.lpData, static_cast<qsizetype>(record_.cbData));
}

}  // namespace platform::host
