// Sends the 21 title-block texts to a frame control: text i goes to its property with
// dispatch id 8 + i (Text11a .. Text33b).
#pragma once

namespace platform {
struct IDispatch;
}

// Returns the number of texts the control took.
int SetFrameLegend(platform::IDispatch* frame);
