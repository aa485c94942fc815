// The requester's side of the parental gate: told, with the id it set, that the gate was passed
// for its request. Scenes and the kit's own layers implement it; the gate overlay keeps a plain
// pointer to it (not retained).
#pragma once

class QFParentalGateDelegate {
 public:
  // The gate was passed for the request whose id the requester set with setRequestId.
  virtual void parentalGatePassed(int requestId) = 0;
};
