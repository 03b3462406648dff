import './styles/main.css';
import { bootDocument } from './app/bootstrap';
import './live/register-window';

void bootDocument('live-channels');
