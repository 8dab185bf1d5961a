#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The virtual fiscal printer's paper roll: every printed line with its time,
// appended to one file a day (PrinterFiles::rollPath).
class PaperRoll
{
public:
    // Prints the lines at `now`; false when they could not be written.
    bool print(const QStringList &lines, const QDateTime &now);

private:
    QString m_folder; // the roll's folder once made the owner's alone
};
