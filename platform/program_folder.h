#pragma once
#include <string>

// The folder that holds PREFS.XML and the default pool folder "Data": $VANTREL_HOME, else
// $XDG_DATA_HOME/vantrel, else ~/.local/share/vantrel. Always absolute, without a trailing '/';
// empty when no home folder can be found.
std::string ProgramFolderFromEnvironment();

// The program folder in use: the environment's until SetProgramFolder chooses another.
const std::string& ProgramFolder();
void SetProgramFolder(std::string folder);

// Full path of the running executable; empty when it cannot be found.
std::string ExecutablePath();
