// One transient notice at a time at the bottom of the window.
let current: HTMLElement | null = null;

export function showToast(message: string): void {
  current?.remove();
  const toast = document.createElement('div');
  toast.className = 'toast-notification';
  toast.setAttribute('role', 'status');
  toast.textContent = message;
  document.body.append(toast);
  current = toast;
  requestAnimationFrame(() => toast.classList.add('visible'));
  setTimeout(() => {
    toast.classList.remove('visible');
    setTimeout(() => {
      toast.remove();
      if (current === toast) current = null;
    }, 300);
  }, 3000);
}
