#pragma once

// What the login scene prepares in the writable path. Each does nothing where it has been done before.

// Makes the folders of this application version, puts them in front of the search paths, and copies "version.dat"
// there.
void checkApkVersion();
// Notes the version of the resources, once an update has finished.
void rememberResourceVersion();
// Copies the packaged caches into both data folders, and the packaged settings to the top.
void installPackagedData();
