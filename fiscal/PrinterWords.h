#pragma once

#include <QString>
#include <QStringList>

// The words the virtual fiscal printer answers every command with: its
// status (whether the port is open, whether a document is) and its error.
struct PrinterWords
{
    enum Status : qint32 { NotConnected = 0, Ready = 1, DocumentOpen = 2 };
    enum Error : qint32 {
        NoError = 0,
        UnknownCommand = 1,
        BadParameter = 2,
        WrongState = 3, // a document is open, or none is
        BadFileName = 4,
        MemoryUnreadable = 5,
        CannotWrite = 6,
        MemoryMissing = 7, // the folder of a printer that held documents is gone
        NoConnection = 0x80,
    };
};

// What a command comes to: its error word and the lines it prints.
struct CommandOutcome
{
    PrinterWords::Error error = PrinterWords::NoError;
    QStringList printed;
};
