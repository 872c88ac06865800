// The working folder: the current folder when the main window opened.  The
// engine writes its plot, moments and concentration files into the current
// folder, so every command that opened a file dialog (which may change it)
// comes back here when it ends, on its error exits too.
#pragma once

namespace tolv::front {

struct Module1;

void return_to_working_folder(const Module1& m);

// Returns to the working folder when it goes out of scope.
class BackToWorkingFolder {
 public:
  explicit BackToWorkingFolder(const Module1& m) : m_(m) {}
  ~BackToWorkingFolder() { return_to_working_folder(m_); }
  BackToWorkingFolder(const BackToWorkingFolder&) = delete;
  BackToWorkingFolder& operator=(const BackToWorkingFolder&) = delete;

 private:
  const Module1& m_;
};

}  // namespace tolv::front
