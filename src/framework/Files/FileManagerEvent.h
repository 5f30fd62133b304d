#pragma once

#include <string>

#include "platform/Event.h"

// Sent by FileManager when a requested file is ready, or when it could not be fetched.
class FileManagerEvent : public platform::Event {
 public:
  static constexpr const char* FILELOADCOMPLETE = "myFILELOADCOMPLETE";
  static constexpr const char* FILELOADERROR = "myFILELOADERROR";

  explicit FileManagerEvent(std::string type, int fileCounter = -1, int id = -1);

  // The sender's requests still running or waiting, after this one was taken off.
  int FileCounter;
  // The sender's ID.
  int ID;
};
