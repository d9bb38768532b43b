#pragma once

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

// The program's start-up order, with a main window of the caller's type (one
// that draws from a fixed seed, say): it is created first and so becomes the
// application's main window.
template <class TMainWindow> void CreateGameWindows(TMainWindow*& mainWindow)
{
    Application->CreateForm(mainWindow);
    Form1 = mainWindow;
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
}

// The offscreen platform cannot raise windows and says so at every showing;
// thousands of those lines would bury a real message.
void DropOffscreenRaiseWarnings();
