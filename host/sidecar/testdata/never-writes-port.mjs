// Sidecar stand-in that starts but never reports a port.
console.log('fixture: running without a port file');
setInterval(() => {}, 1 << 30);
