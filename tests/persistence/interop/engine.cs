// The engine-side record of the interop peer: the random generator's state.
using System;

namespace PelvorinEngine {
public class Random {
  [Serializable]
  public struct State {
    public int s0, s1, s2, s3;
  }
}
}
