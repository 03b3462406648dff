// Sidecar stand-in that dies during start-up.
console.error('fixture: exiting at once');
process.exit(3);
