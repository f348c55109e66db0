#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <optional>

namespace ravonel::emulator {

// The adapter's working registers, by key, each in query form.
class RegisterFile {
public:
    // Every register at its factory value.
    RegisterFile();

    // The value of a register in query form; nothing for an unknown key.
    std::optional<QByteArray> value(QByteArrayView key) const;
    // Sets a known register to a value already checked; false for an unknown key.
    bool set(QByteArrayView key, QByteArray value);

    // Factory values for every register except those that "AT&F" keeps.
    void restoreFactory();

    // Takes the known, valid entries of values; gives the keys it refused.
    QList<QByteArray> assign(const QMap<QByteArray, QByteArray>& values);
    const QMap<QByteArray, QByteArray>& values() const { return values_; }

private:
    QMap<QByteArray, QByteArray> values_;
};

} // namespace ravonel::emulator
