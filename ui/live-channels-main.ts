import './styles/main.css';
import { bootDocument } from './app/bootstrap';

void bootDocument('live-channels');
