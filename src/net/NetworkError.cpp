/*
 * Puts a failure into words: the state's name alone, or state, code and message together.
 */
#include "net/NetworkError.h"

std::string_view ErrorStateName(ErrorState state) {
  switch (state) {
    case ErrorState::Unknown: return "Unknown";
    case ErrorState::Error: return "Error";
    case ErrorState::Aborted: return "Aborted";
    case ErrorState::ConnectionTimedOut: return "ConnectionTimedOut";
    case ErrorState::TimedOut: return "TimedOut";
  }
  // Reached only by a number outside the enum, such as one cast from an integer.
  return "Unknown";
}

std::string NetworkError::ToString() const {
  return "Request state :" + std::string(ErrorStateName(state)) + "\n Return code:" + std::to_string(code) +
         "\n  message:" + message;
}
