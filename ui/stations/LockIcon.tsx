// A small pixel padlock for locked recipes and dishes (drawn, so it shows with any font).
export function LockIcon() {
  return (
    <svg class="lock-icon" width="10" height="12" viewBox="0 0 5 6" shape-rendering="crispEdges" aria-hidden="true">
      <path d="M1 0h3v1h1v2H4V1H1v2H0V1h1z" fill="#6b4426" />
      <path d="M0 3h5v3H0z" fill="#c9922e" />
      <path d="M2 4h1v1H2z" fill="#4a2c17" />
    </svg>
  );
}
