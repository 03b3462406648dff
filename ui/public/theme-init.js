// Runs before any module and before first paint: the stored theme and variant decide the page colours.
(function () {
  var root = document.documentElement;
  root.classList.add('no-transition');
  try {
    var variant = localStorage.getItem('orvane-variant');
    var theme = localStorage.getItem('orvane-theme');
    if (variant === 'full' || variant === 'tech' || variant === 'finance' || variant === 'happy') {
      root.setAttribute('data-variant', variant);
    }
    if (theme === 'dark' || theme === 'light') root.setAttribute('data-theme', theme);
    else root.setAttribute('data-theme', variant === 'happy' ? 'light' : 'dark');
  } catch (e) {
    root.setAttribute('data-theme', 'dark');
  }
})();
