#pragma once
// A step of a longer routine (the load of the main window, the refill of the payslip list) that may
// fail without stopping the routine: the failure is passed over and the routine goes on.

#include <exception>

namespace tv::tavelin {

template <class Step> void passeOutre(Step &&step) {
    try {
        step();
    } catch (const std::exception &) {
    }
}

} // namespace tv::tavelin
