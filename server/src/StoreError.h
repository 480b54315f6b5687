// StoreError: the database cannot be used right now (unreachable, failing, full), whichever store
// is behind TrainerStore. The HTTP layer answers it with 503; the request may be tried again.
#pragma once

#include <stdexcept>
#include <string>

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
