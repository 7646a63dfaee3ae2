#pragma once
// The application object of the program body (Startup_y.cpp), with the
// settling paint after each window's paint (Startup_y_Application.cpp).

#include <memory>

class QApplication;

// The class library's application object: an exception that escapes an
// event handler gets the report of unhandled exceptions.
std::unique_ptr<QApplication> MakeApplication(int &Argc, char **Argv);
