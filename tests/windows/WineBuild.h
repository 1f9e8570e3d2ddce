// The Windows build that the Wine tests share: one stand-in of the poetry
// service for the whole run, and one cross-build, with its installer and
// zip (tools/cross-build-windows --package), that talks to it.
#pragma once

#include "StandInServer.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class WindowsBuildUnderWine : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static TStandInServer& server() { return *FServer; }
    // The test's own folder (pictures, logs, Wine prefixes), kept between runs.
    static QString folder();
    // The build folder: app/ holds the program with its DLLs, the installer
    // and the zip lie at its top.
    static QString buildFolder();
    static QString installerFile();
    static QString zipFile();

private:
    static std::unique_ptr<TStandInServer> FServer;
    static QString FBuildError;
};
