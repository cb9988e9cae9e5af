// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/detail/stop_reason.h"

#include <nlopt.hpp>

namespace tessavar::analysis {

// Puts an NLopt result code into words for the reports. Codes without a sentence of their own,
// failures among them, keep their number: nlopt::FAILURE, which is -1, gives "stopped (NLopt code
// -1)".
std::string StopReason(int nloptResult) {
  switch (static_cast<nlopt::result>(nloptResult)) {
    case nlopt::SUCCESS:
      return "converged";
    case nlopt::STOPVAL_REACHED:
      return "the goal was reached";
    case nlopt::FTOL_REACHED:
      return "the objective stopped changing";
    case nlopt::XTOL_REACHED:
      return "the step in every quantity fell below the set size";
    case nlopt::MAXEVAL_REACHED:
      return "the evaluation limit was reached";
    default:
      return "stopped (NLopt code " + std::to_string(nloptResult) + ")";
  }
}

}  // namespace tessavar::analysis
