#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QEvent>

#include <cstdint>
#include <memory>

namespace platform::host {

// The copy-data record of a host message: dwData and cbData both hold the
// length of the text in bytes (without the terminating zero); lpData points
// to a private copy of the text followed by one zero byte.
// x86-64 offsets: dwData 0, cbData 8, lpData 16; size 24.
struct CopyDataRecord {
    std::uintptr_t dwData;
    std::uint32_t cbData;
    const char* lpData;
};
static_assert(sizeof(CopyDataRecord) == 24);

// A host message: a GBK text "VERB@arguments" sent by the module to the host's
// main form. Delivered synchronously with QCoreApplication::sendEvent; the
// private copy of the text lives as long as the event.
class HostMessageEvent : public QEvent {
public:
    // The registered event type of every host message; needs the
    // application object.
    static QEvent::Type eventType();

    explicit HostMessageEvent(QByteArrayView gbkText);
    ~HostMessageEvent() override;

    // The message parameter, always 0.
    std::uintptr_t wParam() const { return 0; }
    const CopyDataRecord& copyData() const { return record_; }
    // The cbData bytes of the text.
    QByteArray text() const;

private:
    std::unique_ptr<char[]> buffer_;
    CopyDataRecord record_{};
};

}  // namespace platform::host
