#pragma once

#include <QString>

namespace platform::native {

// A shared library loaded at run time (dlopen); unloaded when the object goes.
class NativeLibrary {
public:
    NativeLibrary() = default;
    explicit NativeLibrary(const QString& path) { open(path); }
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;
    NativeLibrary(NativeLibrary&& other) noexcept;
    NativeLibrary& operator=(NativeLibrary&& other) noexcept;

    // Loads path (unloading what was loaded before); false with errorText().
    bool open(const QString& path);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    const QString& path() const { return path_; }

    // The address of the exported symbol; null with errorText() when the
    // library is not open or does not export it.
    void* resolve(const char* symbol);

    template <typename Function>
    Function* function(const char* symbol) {
        return reinterpret_cast<Function*>(resolve(symbol));
    }

    // The system's explanation of the last failure of open or resolve.
    const QString& errorText() const { return error_; }

private:
    void* handle_ = nullptr;
    QString path_;
    QString error_;
};

}  // namespace platform::native
