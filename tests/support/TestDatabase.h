#pragma once

#include "db/ConnectionSettings.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

using Backend = ConnectionSettings::Backend;

// SQLite always; PostgreSQL when VANTREL_TEST_POSTGRES names a server.
QList<Backend> availableBackends();
// The back end the current pass of the test runner works on.
Backend currentBackend();
void setCurrentBackend(Backend backend);
QString backendName(Backend backend);

// A fresh, empty database of the current back end, opened as the program's connection and
// brought to the latest schema. Closed again when the object goes.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // For further connections (threads, second copies of the program) to the same database.
    const ConnectionSettings &settings() const { return m_settings; }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    ConnectionSettings m_settings;
};

} // namespace testsupport
