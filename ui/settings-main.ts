// Placeholder entry: shows the product name and version until the dashboard shell boots here.
const app = document.getElementById('app');
if (app) app.textContent = 'Orvane 2.5.23';
