// Imported by the analysis worker for its side effect: puts the correlation engine in the worker's slot.
import { installCorrelationEngine } from '../workers/correlation-slot';
import { CorrelationEngine } from './correlation-engine';

installCorrelationEngine(new CorrelationEngine());
