#include "schema/hisdb/Console.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // Qt's text and date classes want an application object
    std::vector<std::string> args(argv + 1, argv + argc);
    return hisdb::runConsole(args, std::cin, std::cout, std::cerr);
}
