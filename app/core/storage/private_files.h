#pragma once

// The program's own files and folders are the user's alone: on a shared computer the other
// accounts must not read a student's details, exam history or the system users' password hashes.
// Files are made 0600 and folders 0700. On Windows these do nothing: the per-user folders the
// program writes to already are private there, and the shared data folder is meant to be shared.

#include <QString>

// Creates the folder with the parents it lacks; the folder and every parent it made are the
// user's alone, and an existing folder is tightened. False when the folder cannot be made.
bool makePrivateFolder(const QString& path);

// Creates an empty file only the user can read, or tightens an existing one (its folder must
// exist). A file made this way keeps its mode when QSaveFile or SQLite writes it again.
bool makePrivateFile(const QString& path);

// Tightens an existing file or folder (nothing when it is missing); the contents are not touched.
void tightenToOwner(const QString& path);

// The folder and everything inside it, for what an older version left readable by others.
// Symbolic links are neither followed nor changed.
void tightenFolderTree(const QString& folder);
