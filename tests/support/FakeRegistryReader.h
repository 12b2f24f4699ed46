#pragma once

#include "platform/RegistryReader.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <utility>

// A registry held in a map. Values are stored raw, with their type, so a test can give a
// text, a 32-bit number or any other kind and see the real conversion. Records each query.
class FakeRegistryReader : public vantor::RegistryReader {
public:
    struct Query {
        vantor::RegistryRoot root;
        QString keyName;
        QString valueName;
    };

    QList<Query> queries;

    void setRaw(const QString& keyName, const QString& valueName, quint32 type, QByteArray data) {
        values_[{keyName, valueName}] = vantor::RegistryValue{type, std::move(data)};
    }
    // A text value as the store keeps it: 8-bit bytes with a closing NUL.
    void setText(const QString& keyName, const QString& valueName, const QString& text) {
        setRaw(keyName, valueName, vantor::registry_type::Text, text.toLocal8Bit() + '\0');
    }
    void setNumber(const QString& keyName, const QString& valueName, quint32 number) {
        QByteArray data(4, '\0');
        for (int i = 0; i < 4; ++i) {
            data[i] = char((number >> (8 * i)) & 0xFF);
        }
        setRaw(keyName, valueName, vantor::registry_type::Number32, data);
    }

protected:
    std::optional<vantor::RegistryValue> queryValue(vantor::RegistryRoot keyRoot,
                                                    const QString& keyName,
                                                    const QString& valueName) override {
        queries.append({keyRoot, keyName, valueName});
        if (keyRoot != vantor::RegistryRoot::LocalMachine) {
            return std::nullopt;
        }
        auto it = values_.find({keyName, valueName});
        if (it == values_.end()) {
            return std::nullopt;
        }
        return *it;
    }

private:
    QMap<std::pair<QString, QString>, vantor::RegistryValue> values_;
};
