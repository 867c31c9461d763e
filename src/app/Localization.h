#pragma once

class QCoreApplication;

// Brazilian Portuguese for the whole program: the default locale, and Qt's own translations
// so that standard buttons and calendars speak it too. Returns false when Qt's translation
// files are not installed (the program then runs with Qt's English texts).
bool usePortuguese(QCoreApplication &app);
