#pragma once

#include <QObject>

// The shared data module: no window, created 33rd like in the screen order.
class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject *parent = nullptr) : QObject(parent)
    {
        setObjectName(QStringLiteral("DataModule1"));
    }
};
